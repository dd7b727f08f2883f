// QuoteScript: holds the two texts of a quotation (the quote and its author) for the cut scene.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIText.h"

namespace game {

/// No behaviour: whoever shows a quotation writes to these texts.
class QuoteScript : public engine::Component {
 public:
  engine::Ref<engine::UIText> quoteText;
  engine::Ref<engine::UIText> quoteAuthorText;

  engine::UIText* QuoteText() const { return quoteText.Get(); }
  engine::UIText* QuoteAuthorText() const { return quoteAuthorText.Get(); }
};

}  // namespace game
