// MyConstants: the game's tags, animation parameter names, store keys, service settings and quotes.
#pragma once

#include <string>
#include <vector>

namespace game {

/// Every fixed text the game compares or sends. The identifiers and addresses of outside
/// services are configuration: they live here and nowhere else.
class MyConstants {
 public:
  MyConstants() = delete;

  // Tags given to scene objects and compared on contacts and touches.
  static constexpr const char* TAG_HERO = "Hero";
  static constexpr const char* TAG_ENEMY = "Enemy";
  static constexpr const char* TAG_DIAMOND = "Diamond";
  static constexpr const char* TAG_POWER_UP = "PowerUp";
  static constexpr const char* TAG_MANAGER = "Manager";
  static constexpr const char* TAG_LINE = "Line";
  /// Taps on these objects count as taps on the user interface.
  static constexpr const char* TAG_UI_TAP_CONSIDERED = "UITapConsidered";
  /// Taps on these objects do not count as taps on the user interface.
  static constexpr const char* TAG_UI_TAP_IGNORE = "UITapIgnore";

  // Settings-store keys (see MyPrefs for each key's type and encoding).
  static constexpr const char* FIRST_TIME_GAME_RUN_PREFS_KEY = "first_time_game_run_prefs_key";
  static constexpr const char* GAME_ALREADY_LAUNCHED_BEFORE_PREFS_KEY = "game_already_launched_before_prefs_key";
  static constexpr const char* GAME_LAUNCH_COUNT_PREFS_KEY = "game_launch_count_prefs_key";
  static constexpr const char* GAME_PLAYED_COUNT_PREFS_KEY = "game_played_count_prefs_key";
  static constexpr const char* GAME_MUSIC_STATE_PREFS_KEY = "game_music_state_prefs_key";
  static constexpr const char* GAME_SOUND_STATE_PREFS_KEY = "game_sound_state_prefs_key";
  static constexpr const char* CURRENT_USER_HIGHSCORE_PREFS_KEY = "user_highscore_prefs_key";
  static constexpr const char* CURRENT_USER_DIAMOND_HIGHSCORE_PREFS_KEY = "user_diamond_highscore_prefs_key";
  static constexpr const char* CURRENT_USER_TOTAL_HIGHSCORE_PREFS_KEY = "user_total_highscore_prefs_key";
  static constexpr const char* CURRENT_USER_TOTAL_DIAMOND_HIGHSCORE_PREFS_KEY = "user_total_diamond_highscore_prefs_key";
  static constexpr const char* TOTAL_TIME_PLAYED_PREFS_KEY = "total_time_played_prefs_key";
  static constexpr const char* HIGHEST_TIME_PLAYED_PER_GAME_PREFS_KEY = "highest_time_played_per_game_prefs_key";
  static constexpr const char* NEW_PERSONAL_BEST_REACHED_COUNT_PREFS_KEY = "new_personal_best_reached_count_prefs_key";
  static constexpr const char* SHIELD_USED_COUNT_PREFS_KEY = "shield_used_count_prefs_key";
  static constexpr const char* ENEMY_TAPPED_AND_DESTROYED_COUNT_PREFS_KEY = "enemy_tapped_and_destroyed_count_prefs_key";
  /// "magent" is how this key has always been spelled on players' devices; renaming it would
  /// lose their counts.
  static constexpr const char* TOTAL_MAGNET_POWER_UP_CATCH_COUNT_PREFS_KEY = "total_magent_power_up_catch_count_prefs_key";
  static constexpr const char* TOTAL_STAR_POWER_UP_CATCH_COUNT_PREFS_KEY = "total_star_power_up_catch_count_prefs_key";
  static constexpr const char* TOTAL_SHIELD_POWER_UP_CATCH_COUNT_PREFS_KEY = "total_shield_power_up_catch_count_prefs_key";
  static constexpr const char* TOTAL_INK_POWER_UP_CATCH_COUNT_PREFS_KEY = "total_ink_power_up_catch_count_prefs_key";

  // Game service: leaderboard and achievement identifiers, configured for the local service (a
  // hosted one would issue its own). An achievement's identifier is its constant's name, so
  // reports and the database read plainly; it doubles as the key of its unlocked flag in the
  // settings store.
  static constexpr const char* PLAYED_TIME_SCORE_LEADERBOARD_ID = "dw.leaderboard.played_time_score";
  static constexpr const char* DIAMONDS_COLLECTED_LEADERBOARD_ID = "dw.leaderboard.diamonds_collected";
  static constexpr const char* ACHIEVEMENT_FIRST_DIAMOND = "ACHIEVEMENT_FIRST_DIAMOND";
  static constexpr const char* ACHIEVEMENT_A_10_BEFORE_A_TON = "ACHIEVEMENT_A_10_BEFORE_A_TON";
  static constexpr const char* ACHIEVEMENT_YOU_ARE_TWENTIFIED = "ACHIEVEMENT_YOU_ARE_TWENTIFIED";
  static constexpr const char* ACHIEVEMENT_ENOUGH_BUT_NOT_ENOUGH = "ACHIEVEMENT_ENOUGH_BUT_NOT_ENOUGH";
  static constexpr const char* ACHIEVEMENT_I_WEIGH_A_TON_NOW = "ACHIEVEMENT_I_WEIGH_A_TON_NOW";
  static constexpr const char* ACHIEVEMENT_EASY_DIAMONDS = "ACHIEVEMENT_EASY_DIAMONDS";
  static constexpr const char* ACHIEVEMENT_OPPA_DIAMOND_STYLE = "ACHIEVEMENT_OPPA_DIAMOND_STYLE";
  static constexpr const char* ACHIEVEMENT_A_STAR_OF_DIAMONDS = "ACHIEVEMENT_A_STAR_OF_DIAMONDS";
  static constexpr const char* ACHIEVEMENT_EAT_DIAMOND_BREATHE_DIAMOND = "ACHIEVEMENT_EAT_DIAMOND_BREATHE_DIAMOND";
  static constexpr const char* ACHIEVEMENT_MY_FIRST_BEST = "ACHIEVEMENT_MY_FIRST_BEST";
  static constexpr const char* ACHIEVEMENT_LOVE_BEATING_MY_RECORDS = "ACHIEVEMENT_LOVE_BEATING_MY_RECORDS";
  static constexpr const char* ACHIEVEMENT_THRICE_AND_MORE = "ACHIEVEMENT_THRICE_AND_MORE";
  static constexpr const char* ACHIEVEMENT_KING_OF_CONSISTENCY = "ACHIEVEMENT_KING_OF_CONSISTENCY";
  static constexpr const char* ACHIEVEMENT_I_HATE_ENEMIES = "ACHIEVEMENT_I_HATE_ENEMIES";
  static constexpr const char* ACHIEVEMENT_LOVE_FOR_ATTRACTION = "ACHIEVEMENT_LOVE_FOR_ATTRACTION";
  static constexpr const char* ACHIEVEMENT_DEAR_TIME_PLEASE_FAST_FORWARD = "ACHIEVEMENT_DEAR_TIME_PLEASE_FAST_FORWARD";
  static constexpr const char* ACHIEVEMENT_I_AM_SHIELDED = "ACHIEVEMENT_I_AM_SHIELDED";
  static constexpr const char* ACHIEVEMENT_INK_TANK = "ACHIEVEMENT_INK_TANK";
  static constexpr const char* ACHIEVEMENT_SHIELDED_ME = "ACHIEVEMENT_SHIELDED_ME";
  static constexpr const char* ACHIEVEMENT_HALF_AN_HOUR_FUN = "ACHIEVEMENT_HALF_AN_HOUR_FUN";
  static constexpr const char* ACHIEVEMENT_ONE_HOUR_AND_STILL_RUNNING = "ACHIEVEMENT_ONE_HOUR_AND_STILL_RUNNING";
  static constexpr const char* ACHIEVEMENT_LORD_OF_DRIFTWINK = "ACHIEVEMENT_LORD_OF_DRIFTWINK";

  // Ad network: the production pair issued for the game, and the network's published sample
  // pair for development builds (chosen by the game manager's test-ads switch).
  static constexpr const char* ANDROID_AD_APP_ID = "ca-app-pub-7305121986420057~5184027319";
  static constexpr const char* ANDROID_REWARDED_VIDEO_AD_UNIT_ID = "ca-app-pub-7305121986420057/2947165830";
  static constexpr const char* ANDROID_TEST_AD_APP_ID = "ca-app-pub-3940256099942544~3347511713";
  static constexpr const char* ANDROID_TEST_REWARDED_VIDEO_AD_UNIT_ID = "ca-app-pub-3940256099942544/5224354917";

  // Sharing: the platform keys the share buttons send.
  static constexpr const char* FACEBOOK_SOCIAL_PLATFORM = "facebook";
  static constexpr const char* TWITTER_SOCIAL_PLATFORM = "twitter";
  static constexpr const char* INSTAGRAM_SOCIAL_PLATFORM = "instagram";
  static constexpr const char* WHATSAPP_SOCIAL_PLATFORM = "whatsapp";
  static constexpr const char* NATIVE_SOCIAL_PLATFORM = "native_share";
  static constexpr const char* WEB_PLATFORM = "web";

  // The social apps: their Android package names (what the share wrapper names an app by)
  // and iOS URL schemes.
  static constexpr const char* FACEBOOK_ANDROID_PACKAGE_NAME = "com.facebook.katana";
  static constexpr const char* FACEBOOK_IOS_URL_SCHEME = "fb://";
  static constexpr const char* TWITTER_ANDROID_PACKAGE_NAME = "com.twitter.android";
  static constexpr const char* TWITTER_IOS_URL_SCHEME = "twitter://";
  static constexpr const char* WHATSAPP_ANDROID_PACKAGE_NAME = "com.whatsapp";
  static constexpr const char* WHATSAPP_IOS_URL_SCHEME = "whatsapp://";
  static constexpr const char* INSTAGRAM_ANDROID_PACKAGE_NAME = "com.instagram.android";
  static constexpr const char* INSTAGRAM_IOS_URL_SCHEME = "instagram://";

  // On a desktop the apps are reached through the networks' web share pages: the address, the
  // query parameters for the text and the link (none: the link goes at the end of the text),
  // and the page a picture-only share opens, to post the saved picture from.
  static constexpr const char* FACEBOOK_WEB_SHARE_LINK = "https://www.facebook.com/sharer/sharer.php";
  static constexpr const char* FACEBOOK_WEB_SHARE_TEXT_PARAMETER = "quote";
  static constexpr const char* FACEBOOK_WEB_SHARE_LINK_PARAMETER = "u";
  static constexpr const char* FACEBOOK_WEB_PICTURE_LINK = "https://www.facebook.com/";
  static constexpr const char* TWITTER_WEB_SHARE_LINK = "https://twitter.com/intent/tweet";
  static constexpr const char* TWITTER_WEB_SHARE_TEXT_PARAMETER = "text";
  static constexpr const char* TWITTER_WEB_SHARE_LINK_PARAMETER = "url";
  static constexpr const char* WHATSAPP_WEB_SHARE_LINK = "https://wa.me/";
  static constexpr const char* WHATSAPP_WEB_SHARE_TEXT_PARAMETER = "text";
  static constexpr const char* INSTAGRAM_WEB_SHARE_LINK = "https://www.instagram.com/";

  // The maker: its name, pages and support address.
  static constexpr const char* COMPANY_NAME = "Quorvane";
  static constexpr const char* QUORVANE_COMPANY_LINK_WEB = "https://quorvane.example/";
  static constexpr const char* PRIVACY_POLICY_LINK = "https://quorvane.example/privacy";
  static constexpr const char* FACEBOOK_COMPANY_LINK_WEB = "https://quorvane.example/social/facebook";
  static constexpr const char* TWITTER_COMPANY_LINK_WEB = "https://quorvane.example/social/twitter";
  static constexpr const char* INSTAGRAM_COMPANY_LINK_WEB = "https://quorvane.example/social/instagram";

  // Sharing texts and links.
  static constexpr const char* NATIVE_SHARING_GAME_TITLE_TEXT_CONTENT = "Driftwink - Zadazir";
  static constexpr const char* NATIVE_SHARING_COMPANY_TITLE_TEXT_CONTENT = COMPANY_NAME;
  static constexpr const char* NATIVE_SHARING_COMPANY_WEBSITE_LINK = QUORVANE_COMPANY_LINK_WEB;
  static constexpr const char* NATIVE_SHARING_GAME_LINK_ANDROID = "https://quorvane.example/driftwink/android";
  static constexpr const char* NATIVE_SHARING_GAME_LINK_IOS = "https://quorvane.example/driftwink/ios";
  /// Where "Rate the game" takes a desktop player: the game's store page.
  static constexpr const char* GAME_STORE_PAGE_LINK = "https://quorvane.example/driftwink";

  // The feedback mail.
  static constexpr const char* FEEDBACK_TO_ADDRESS = "support@quorvane.example";
  static constexpr const char* FEEDBACK_SUBJECT = "Feedback";
  static constexpr const char* FEEDBACK_CONTENT = "Hi,";
  static constexpr const char* FEEDBACK_LINK = QUORVANE_COMPANY_LINK_WEB;

  // Analytics demographics: the gender values the analytics relay maps.
  static constexpr const char* ANALYTICS_DEMOGRAPHICS_GENDER_MALE = "Male";
  static constexpr const char* ANALYTICS_DEMOGRAPHICS_GENDER_FEMALE = "Female";
  static constexpr const char* ANALYTICS_DEMOGRAPHICS_GENDER_UNKNOWN = "Unknown";

  /// The second-chance screen's quotes, each wrapped in curly quotation marks and spaces, and
  /// their authors at the same index. Built on first use.
  static const std::vector<std::string>& SECOND_CHANCE_QUOTES();
  static const std::vector<std::string>& SECOND_CHANCE_QUOTES_AUTHOR();

  // Animation state and parameter names. Each object's animator has its own parameters, so the
  // same value ("spawn", "destroy") recurs across kinds.
  // Menu stack.
  static constexpr const char* IDLE_AND_HIDDEN_STATE = "IdleAndHiddenState";
  static constexpr const char* GUI_OPEN_ANIMATION_BOOL_STATE = "open";
  // Hero.
  static constexpr const char* HERO_SPAWN_ANIMATION_TRIGGER_STATE = "spawn";
  static constexpr const char* HERO_RESPAWN_ANIMATION_TRIGGER_STATE = "respawn";
  static constexpr const char* HERO_IDLE_ANIMATION_TRIGGER_STATE = "idle";
  static constexpr const char* HERO_DIE_ANIMATION_TRIGGER_STATE = "die";
  static constexpr const char* HERO_CONFIRMED_DIE_ANIMATION_TRIGGER_STATE = "dieconfirmed";
  static constexpr const char* HERO_BURST_COMPLETED_ANIMATION_TRIGGER_STATE = "burstcompleted";
  static constexpr const char* HERO_MAGNET_POWERUP_ANIMATION_BOOL_STATE = "magnetpowerup";
  static constexpr const char* HERO_SHIELD_POWERUP_ANIMATION_BOOL_STATE = "shieldpowerup";
  // Diamonds.
  static constexpr const char* DIAMOND_SPAWN_ANIMATION_TRIGGER_STATE = "spawn";
  static constexpr const char* DIAMOND_MOVE_ANIMATION_TRIGGER_STATE = "move";
  static constexpr const char* DIAMOND_BURST_ANIMATION_TRIGGER_STATE = "destroy";
  static constexpr const char* DIAMOND_EXPIRE_ANIMATION_TRIGGER_STATE = "expire";
  // Power-ups: the kinds share one controller, so the shield's spawn and move name the
  // triggers of all four; each kind names its own burst and expiry.
  static constexpr const char* MAGNET_POWERUP_BURST_ANIMATION_TRIGGER_STATE = "destroy";
  static constexpr const char* MAGNET_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE = "expire";
  static constexpr const char* SHIELD_POWERUP_SPAWN_ANIMATION_TRIGGER_STATE = "spawn";
  static constexpr const char* SHIELD_POWERUP_MOVE_ANIMATION_TRIGGER_STATE = "move";
  static constexpr const char* SHIELD_POWERUP_BURST_ANIMATION_TRIGGER_STATE = "destroy";
  static constexpr const char* SHIELD_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE = "expire";
  static constexpr const char* TIMEMULTIPLIER_POWERUP_BURST_ANIMATION_TRIGGER_STATE = "destroy";
  static constexpr const char* TIMEMULTIPLIER_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE = "expire";
  static constexpr const char* INKREFILL_POWERUP_BURST_ANIMATION_TRIGGER_STATE = "destroy";
  static constexpr const char* INKREFILL_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE = "expire";
  // Power-up gauge items.
  static constexpr const char* POWERUP_GAUGE_ITEM_SPAWN_ANIMATION_TRIGGER_STATE = "spawn";
  static constexpr const char* POWERUP_GAUGE_ITEM_REFILL_ANIMATION_TRIGGER_STATE = "refill";
  static constexpr const char* POWERUP_GAUGE_ITEM_LIVE_ANIMATION_TRIGGER_STATE = "live";
  static constexpr const char* POWERUP_GAUGE_ITEM_ADD_ANIMATION_TRIGGER_STATE = "add";
  static constexpr const char* POWERUP_GAUGE_ITEM_SUBTRACT_ANIMATION_TRIGGER_STATE = "subtract";
  static constexpr const char* POWERUP_GAUGE_ITEM_DESTROY_ANIMATION_TRIGGER_STATE = "destroy";
  // Play HUD.
  static constexpr const char* PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE = "drawingstarted";
  static constexpr const char* PLAYHUD_MENU_OPENED_ANIMATION_BOOL_STATE = "opened";
  static constexpr const char* PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE = "inkbeingused";
  // Game over and second chance.
  static constexpr const char* GAMEOVER_MENU_HIGHSCORE_ANIMATION_BOOL_STATE = "isHighscore";
  static constexpr const char* GAMEOVER_MENU_NOT_HIGHSCORE_ANIMATION_BOOL_STATE = "isNotHighScore";
  static constexpr const char* RELIFE_MENU_LOOPED_IDLE_ANIMATION_TRIGGER_STATE = "loopedidle";
  // Spiked enemies.
  static constexpr const char* SPHERE_SPIKE_ENEMY_LIVE_ANIMATION_TRIGGER_STATE = "live";
  static constexpr const char* SPHERE_SPIKE_ENEMY_TAP_ANIMATION_TRIGGER_STATE = "tap";
  static constexpr const char* SPHERE_SPIKE_ENEMY_SPAWN_ANIMATION_TRIGGER_STATE = "spawn";
  static constexpr const char* SPHERE_SPIKE_ENEMY_DESTROY_ANIMATION_TRIGGER_STATE = "destroy";
};

}  // namespace game
