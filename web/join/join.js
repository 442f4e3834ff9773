// The join page of a room: a phone takes a seat of the board on the shared screen and plays its
// own part from here. It reads the room's state from the room's key-value bucket and sends
// intents on the room's subject; the game on the shared screen checks and applies them.
import { connect, StringCodec } from "./nats.js";

const SCHEMA = 1;
const codec = StringCodec();
const $ = (id) => document.getElementById(id);

const TEXTS = {
  reload: "This page is older than the game on the shared screen: reload it.",
  unreachable: "The room cannot be reached. Check that this phone is on the same network.",
  offline: "Offline: what you do now is sent when the phone is back.",
  no_address: "Open the address the shared screen shows, or scan its code.",
  no_room: "No open room has this code.",
  closed: "The room has closed.",
  name_first: "Type your name first.",
  your_turn: "Your turn!",
  turn_of: "{name}'s turn",
  card_of: "{name}'s card",
  your_card: "Your card: read it aloud!",
  wins: "{name} wins!",
  free: "free",
  seat: "Seat {n}",
  you: "You: {name} · seat {n}",
  votes: "Done {done} · Not done {notdone}",
  dares: "Custom dares: {count}. Yours: {mine}",
};
const REASONS = {
  too_large: "That was too long to send.",
  malformed: "The game did not understand that.",
  unknown_field: "The game did not understand that.",
  missing_field: "The game did not understand that.",
  wrong_type: "The game did not understand that.",
  bad_value: "The game did not understand that.",
  reload: TEXTS.reload,
  bad_token: "This phone's seat key is broken: pick a seat again.",
  no_such_seat: "This board has no such seat.",
  seat_taken: "Someone else sits there.",
  not_your_seat: "That is not your seat.",
  lobby_closed: "The game has started: no more seats.",
  replayed: "",
  stale: "Too late: the game has moved on.",
  future_revision: "The game did not understand that.",
  not_your_turn: "It is not your turn.",
  not_on_show: "Not now.",
  own_card: "The others vote on your card.",
  already_voted: "You have voted already.",
  not_enough_points: "You need 10 points.",
  no_such_card: "You have no such card.",
  empty_text: "Type something first.",
  text_too_long: "That is too long.",
  dares_full: "There are ten dares already.",
  no_such_dare: "There is no such dare.",
};
const KINDS = {
  question: "Question", dare: "Dare", luck: "Luck", song: "Song", continue: "Continue",
  choose: "Choose a dare", rule: "Rule",
};

const fill = (text, values) => text.replace(/\{(\w+)\}/g, (_, k) => String(values[k] ?? ""));
const hex = (bytes) =>
  Array.from(crypto.getRandomValues(new Uint8Array(bytes)), (b) => b.toString(16).padStart(2, "0"))
    .join("");
const show = (id, on) => { $(id).hidden = !on; };
function notice(text) { $("notice").textContent = text; }

const address = new URLSearchParams(location.hash.slice(1));
let server = address.get("server");
let secret = address.get("room");
let connection = null;
let bucket = null;
let mine = null;  // { seat, token }: this phone's seat, kept in the page's storage
let table = null;
let seatState = null;
const revisions = {};
let lastAnswer = null;
let turnAnnounced = false;
let offline = false;

const seatKey = () => "dicedare.room." + secret;
function loadSeat() {
  try {
    const kept = JSON.parse(localStorage.getItem(seatKey()));
    if (kept && Number.isInteger(kept.seat) && /^[0-9a-f]{32}$/.test(kept.token)) return kept;
  } catch { /* storage unavailable or damaged: no seat kept */ }
  return null;
}
function keepSeat(value) {
  try {
    if (value) localStorage.setItem(seatKey(), JSON.stringify(value));
    else localStorage.removeItem(seatKey());
  } catch { /* the seat lasts for this visit only */ }
}

async function serverAddress() {
  if (server) return server;
  try {
    const reply = await fetch("join-config.json", { cache: "no-store" });
    if (reply.ok) return (await reply.json()).server;
  } catch { /* no config beside the page */ }
  return null;
}

function send(what, extra = {}) {
  if (!mine) return;
  const rev = Math.max(0, ...Object.values(revisions));
  const intent = { v: SCHEMA, id: hex(8), do: what, seat: mine.seat, token: mine.token, rev, ...extra };
  // While the phone is offline the client keeps it and sends it once it is back; the game
  // applies an intent's id at most once.
  connection.publish("dicedare.room." + secret + ".intents", codec.encode(JSON.stringify(intent)));
}

// The keys watched, each with what takes its updates and the watcher now running.
const watched = new Map();
async function watch(key, take) {
  const updates = await bucket.watch({ key });
  watched.set(key, { take, updates });
  for await (const entry of updates) {
    if (entry.operation !== "PUT") {
      if (key === "table") notice(TEXTS.closed);
      continue;
    }
    revisions[key] = entry.revision;
    let doc;
    try { doc = JSON.parse(codec.decode(entry.value)); } catch { continue; }
    if (doc.v !== SCHEMA) { notice(TEXTS.reload); continue; }
    take(doc);
  }
}
// Back from offline, each key is read afresh at once rather than when the old watcher notices
// the gap.
function watchAgain() {
  for (const [key, { take, updates }] of watched) {
    updates.stop();
    watch(key, take).catch(() => {});
  }
}

function renderTable() {
  const list = $("seats");
  list.replaceChildren();
  for (let s = 0; s < table.seats; s++) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    const taken = table.taken[s];
    button.textContent = fill(TEXTS.seat, { n: s + 1 }) + " · " + (taken ? table.names[s] : TEXTS.free);
    button.dir = "auto";
    button.disabled = taken || !table.lobby;
    button.dataset.seat = String(s);
    button.addEventListener("click", () => takeSeat(s));
    item.append(button);
    list.append(item);
  }
  show("lobby", !mine);
}

function takeSeat(seat) {
  const name = $("name").value.trim();
  if (!name) { notice(TEXTS.name_first); $("name").focus(); return; }
  mine = { seat, token: hex(16) };
  keepSeat(mine);
  send("join", { name });
  enterSeat();
}

function beep() {
  try {
    const audio = new AudioContext();
    const tone = audio.createOscillator();
    tone.frequency.value = 880;
    tone.connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.15);
  } catch { /* no sound here */ }
  if (navigator.vibrate) navigator.vibrate(200);
}

function renderSeat() {
  const s = seatState;
  const names = s.names.map((n, i) => n || fill(TEXTS.seat, { n: i + 1 }));
  $("me").textContent = fill(TEXTS.you, { name: s.name, n: s.seat + 1 });
  const myTurn = s.your_turn && s.winner < 0;
  if (s.winner >= 0) $("turn").textContent = fill(TEXTS.wins, { name: names[s.winner] });
  else if (s.card && s.card.seat === s.seat) $("turn").textContent = TEXTS.your_card;
  else if (s.card && s.card.seat >= 0)
    $("turn").textContent = fill(TEXTS.card_of, { name: names[s.card.seat] });
  else if (myTurn) $("turn").textContent = TEXTS.your_turn;
  else $("turn").textContent = s.turn >= 0 ? fill(TEXTS.turn_of, { name: names[s.turn] }) : "";
  if (myTurn && !turnAnnounced) beep();
  turnAnnounced = myTurn;
  show("roll", myTurn);

  show("card", !!s.card);
  const choices = $("choices");
  choices.replaceChildren();
  if (s.card) {
    $("card-kind").textContent = KINDS[s.card.kind] ?? "";
    $("card-text").textContent = s.card.text;
    for (const c of s.dares.choices) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.textContent = c.text;
      button.dir = "auto";
      button.addEventListener("click", () => send("choose", { pick: c.pick }));
      item.append(button);
      choices.append(item);
    }
  }
  const voting = !!s.card && s.card.seat !== s.seat;
  show("vote", voting);
  $("vote-done").disabled = $("vote-notdone").disabled = s.votes.mine !== null;
  $("votes").textContent = fill(TEXTS.votes, s.votes);

  $("buy").disabled = s.points[s.seat] < 10;
  show("use-skip", s.cards.skip);
  show("use-pass", s.cards.pass);
  const points = $("points");
  points.replaceChildren();
  names.forEach((n, i) => {
    const item = document.createElement("li");
    item.textContent = n + " · " + s.points[i] + " ★";
    item.dir = "auto";
    if (i === s.turn) item.className = "big";
    points.append(item);
  });
  $("dares").textContent =
    fill(TEXTS.dares, { count: s.dares.count, mine: s.dares.mine.map((d) => d.text).join(" · ") });

  const a = s.answer;
  if (a && a.id !== lastAnswer) {
    lastAnswer = a.id;
    if (!a.ok) notice(REASONS[a.reason] ?? a.reason);
    else if (!offline) notice("");
    if (a.reason === "seat_taken" || a.reason === "bad_token") {
      keepSeat(null);
      mine = null;
      show("play", false);
      if (table) renderTable();
    }
  }
}

function enterSeat() {
  show("lobby", false);
  show("play", true);
  watch("seat." + mine.seat, (doc) => { seatState = doc; renderSeat(); });
}

async function enterRoom() {
  try {
    bucket = await connection.jetstream().views.kv("dicedare_" + secret, { bindOnly: true });
  } catch {
    notice(TEXTS.closed);
    return;
  }
  mine = loadSeat();
  watch("table", (doc) => { table = doc; renderTable(); }).catch(() => notice(TEXTS.closed));
  if (mine) enterSeat();
}

async function findByCode(event) {
  event.preventDefault();
  const code = $("code").value.toUpperCase().replace(/[^0-9A-Z]/g, "");
  let found = "";
  try {
    const codes = await connection.jetstream().views.kv("dicedare_codes", { bindOnly: true });
    const entry = await codes.get(code);
    if (entry && entry.operation === "PUT") found = codec.decode(entry.value);
  } catch { /* no lobby open on this server */ }
  if (!/^[0-9a-f]{32}$/.test(found)) { notice(TEXTS.no_room); return; }
  secret = found;
  history.replaceState(null, "", "#room=" + secret + "&server=" + encodeURIComponent(server));
  notice("");
  show("find", false);
  enterRoom();
}

async function watchStatus() {
  for await (const s of connection.status()) {
    if (s.type === "disconnect" || s.type === "reconnecting") {
      offline = true;
      notice(TEXTS.offline);
    } else if (s.type === "reconnect") {
      offline = false;
      notice("");
      watchAgain();
    }
  }
}

async function main() {
  $("roll").addEventListener("click", () => send("roll"));
  $("vote-done").addEventListener("click", () => send("vote", { vote: "done" }));
  $("vote-notdone").addEventListener("click", () => send("vote", { vote: "notdone" }));
  $("buy").addEventListener("click", () => send("buy"));
  $("use-skip").addEventListener("click", () => send("use", { card: "skip" }));
  $("use-pass").addEventListener("click", () => send("use", { card: "pass" }));
  $("dare").addEventListener("submit", (event) => {
    event.preventDefault();
    const text = $("dare-text").value.trim();
    if (!text) return;
    send("dare", { text });
    $("dare-text").value = "";
  });
  $("find").addEventListener("submit", findByCode);
  for (const id of ["name", "dare-text"]) $(id).dir = "auto";

  server = await serverAddress();
  if (!server) { notice(TEXTS.no_address); return; }
  try {
    connection = await connect({ servers: server, maxReconnectAttempts: -1, reconnectTimeWait: 250,
                                 pingInterval: 2000, maxPingOut: 2 });
  } catch {
    notice(TEXTS.unreachable);
    return;
  }
  watchStatus();
  if (secret && /^[0-9a-f]{32}$/.test(secret)) enterRoom();
  else show("find", true);
}

main();
