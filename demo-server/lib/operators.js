// The demo operators every fresh server starts with (documented in the README).
export const SEEDED_OPERATORS = [
  {
    id: 17,
    username: "demo1",
    password: "demo1pass",
    balance: 10000,
    comision_percentage: 4,
    grants: ["andar_bahar", "lucky_card_12", "lucky_card_16"],
  },
  {
    id: 18,
    username: "demo2",
    password: "demo2pass",
    balance: 5000,
    comision_percentage: 3.5,
    grants: ["lucky_card_12", "lucky_card_16"],
  },
  {
    id: 19,
    username: "demo3",
    password: "demo3pass",
    balance: 0,
    comision_percentage: 4,
    grants: ["andar_bahar", "lucky_card_12", "lucky_card_16"],
  },
];

export function seededUsers() {
  return new Map(
    SEEDED_OPERATORS.map((op) => [op.username, { ...op, grants: new Set(op.grants), fingerprint: null }]),
  );
}
