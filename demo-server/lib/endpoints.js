// Every HTTP endpoint of the game server, with the form each caller uses and
// the keys it must carry, answered in the envelope the pages read.
import { CallError, refusal, success } from "./http-io.js";
import { GAMES, GAME_FAMILIES, gameByPermission } from "./games.js";
import { isoText, isDayText, localDayText } from "./dates.js";

const AB = GAMES.andarbahar;
const CARD_FAMILIES = ["lucky_card", "lucky_card_timer_16"];

function knownUser(state, name) {
  const user = state.user(name);
  if (!user) throw new CallError(200, "User not found");
  return user;
}

function drawRecord(clock, draw, now) {
  return {
    id: draw.id,
    start_time: isoText(draw.start),
    end_time: isoText(draw.end),
    remain_time: clock.remainingSeconds(draw, now),
  };
}

function resultRow(draw) {
  return { game_id: draw.id, start_time: isoText(draw.start), end_time: isoText(draw.end), result: draw.result };
}

const currentGame = (state, game) => {
  const clock = state.clock(game.family);
  const now = state.now();
  return success([drawRecord(clock, clock.current(now), now)]);
};

const gameResult = (state, game, { game_id }) => {
  const clock = state.clock(game.family);
  const now = state.now();
  const draw = clock.find(game_id, now);
  if (!draw) return refusal("Game not found");
  if (!draw.declared) return refusal("Result not declared yet");
  return success([{ game_id: draw.id, result: draw.result }]);
};

const lastResults = (count) => (state, game) => success(state.finishedDraws(game).slice(0, count).map(resultRow));

// The operator's win in one game, under the field name its caller reads.
const winAnswer = (field) => (state, game, f) => {
  const win = state.winAmount(game, f.game_id, knownUser(state, f.user_name));
  return win === undefined ? refusal("Game not found") : success([{ game_id: Number(f.game_id), [field]: win }]);
};

function claimAnswer(outcome) {
  const t = outcome.ticket;
  return success(
    [
      {
        won_balance: t.won_balance,
        balance: outcome.balance,
        ticket_data: [
          { ticket_id: t.ticket_id, game_id: t.game_id, play_balance: t.play_balance, ticket_date_time: isoText(t.created) },
        ],
      },
    ],
    t.won_balance > 0 ? "Ticket claimed" : "Better Luck Next Time !",
  );
}

// One row per endpoint: families, form (or a form per family), keys, handler.
const DEFINITIONS = [
  {
    name: "login2",
    families: ["counter"],
    form: "form",
    keys: ["username", "password", "fingerprint", "os"],
    handle(state, _game, f) {
      const user = state.user(f.username);
      if (!user || user.password !== f.password) return refusal("Invalid username or password");
      if (!/^[0-9a-f]{32}$/.test(f.fingerprint)) return refusal("Device not recognised");
      user.fingerprint = f.fingerprint;
      const { id, username, balance, comision_percentage } = user;
      return success([{ id, username, balance, comision_percentage, version: state.version }], "Login successful");
    },
  },
  {
    name: "get_current_version",
    families: ["andarbahar"],
    form: "form",
    keys: [],
    handle: (state) => success([{ version: state.version, is_strickt_update: state.strictUpdate }]),
  },
  {
    name: "get_game_granted",
    families: ["andarbahar", "lucky_card_timer_16"],
    form: "form",
    keys: ["user_name", "game"],
    handle(state, _game, f) {
      const user = knownUser(state, f.user_name);
      if (!gameByPermission(f.game)) return refusal("Unknown game");
      return success([{ game: f.game, isGranted: user.grants.has(f.game) }]);
    },
  },
  {
    name: "fetch_balance",
    families: ["counter"],
    form: "form",
    keys: ["username"],
    handle: (state, _game, f) => success([{ balance: knownUser(state, f.username).balance }]),
  },
  {
    name: "get_win_amount",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["game_id", "user_name"],
    handle: winAnswer("win_amount"),
  },
  {
    name: "claim_ticket",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["tiket_id"],
    // Sent by the report panel's claim icon, not by the claim field.
    optionalKeys: ["game_id"],
    handle(state, game, f) {
      const outcome = state.claim(game, f.tiket_id, f.game_id);
      return outcome.error ? refusal(outcome.error) : claimAnswer(outcome);
    },
  },
  {
    name: "claim_all_tickets",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["user_name"],
    handle(state, game, f) {
      const { claimed, won, balance } = state.claimAll(game, knownUser(state, f.user_name));
      if (claimed.length === 0) return success([], "No winning ticket to claim");
      return success([{ won_balance: won, claimed_tickets: claimed.length, balance }], "Tickets claimed");
    },
  },
  {
    name: "get_current_game",
    families: GAME_FAMILIES,
    form: { andarbahar: "bare", lucky_card: "form", lucky_card_timer_16: "form" },
    keys: { andarbahar: [], lucky_card: ["userId"], lucky_card_timer_16: ["userId"] },
    handle(state, game, f) {
      if (game !== AB && !state.userById(f.userId)) return refusal("User not found");
      return currentGame(state, game);
    },
  },
  {
    name: "get_game_result",
    families: GAME_FAMILIES,
    form: { andarbahar: "json", lucky_card: "form", lucky_card_timer_16: "form" },
    keys: ["game_id"],
    handle: gameResult,
  },
  {
    name: "get_last_50_results",
    families: ["andarbahar"],
    form: "bare",
    keys: [],
    handle: lastResults(50),
  },
  {
    // The 12-card page asks its strip under "counter".
    name: "fetch_game_history",
    families: ["counter", "lucky_card_timer_16"],
    form: "form",
    keys: [],
    handle: (state, game) => lastResults(10)(state, game ?? GAMES.lucky_card),
  },
  {
    name: "validate_result",
    families: CARD_FAMILIES,
    form: "form",
    keys: ["game_id", "user_name"],
    handle: winAnswer("win"),
  },
  {
    name: "get_game_history",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["user_name"],
    handle: (state, game, f) => success(state.historyRows(game, knownUser(state, f.user_name))),
  },
  {
    name: "get_game_report",
    families: ["andarbahar"],
    form: "json",
    keys: ["user_name", "start_date", "end_date", "game_type"],
    handle(state, _game, f) {
      const user = knownUser(state, f.user_name);
      if (!isDayText(f.start_date) || !isDayText(f.end_date)) return refusal("Invalid date");
      const games =
        f.game_type === "all" ? Object.values(GAMES) : Object.values(GAMES).filter((g) => g.reportType === f.game_type);
      if (games.length === 0) return refusal("Unknown game type");
      return success(state.reportRows(user, f.start_date, f.end_date, games));
    },
  },
  {
    name: "get_all_results",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["day"],
    handle(state, game, f) {
      if (!isDayText(f.day)) return refusal("Invalid date");
      return success(state.finishedDraws(game).filter((d) => localDayText(d.end) === f.day).map(resultRow));
    },
  },
  {
    name: "get_log_data",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["user_name"],
    handle: (state, game, f) => success(state.logRows(game, knownUser(state, f.user_name))),
  },
  {
    name: "cancele_bet",
    families: GAME_FAMILIES,
    form: "json",
    keys: ["tiket_id", "game_id"],
    handle(state, game, f) {
      const outcome = state.cancel(game, f.tiket_id, f.game_id);
      if (outcome.error) return refusal(outcome.error);
      const t = outcome.ticket;
      return success([{ ticket_id: t.ticket_id, refund: t.play_balance, balance: outcome.balance }], "Ticket cancelled");
    },
  },
];

// "/family/name" -> { form, keys, optionalKeys, game, handle }
export function buildEndpointTable() {
  const table = new Map();
  for (const def of DEFINITIONS) {
    for (const family of def.families) {
      table.set(`/${family}/${def.name}`, {
        form: typeof def.form === "string" ? def.form : def.form[family],
        keys: Array.isArray(def.keys) ? def.keys : def.keys[family],
        optionalKeys: def.optionalKeys ?? [],
        game: GAMES[family],
        handle: def.handle,
      });
    }
  }
  return table;
}
