// The card page's frame values: the GamePageProfile row its edition names.
const PAGE_PROFILE = GAME_PAGE_PROFILES[LUCKY_CARD_EDITION.pageProfile];
