// The page in Debian's headless Chromium: real touches through the DevTools
// protocol (Input.dispatchTouchEvent, up to three points) reaching the game's
// SDL fingers, its progress kept across a reload and a closed page, its pause
// and silence when hidden, its offline copy, and the size of what it serves.
//   node page_test.js URL [--figures FILE]
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { chromium } = require("playwright-core");

const base = process.argv[2].replace(/\/?$/, "/");
// The folder the server serves the page from, for the check of a new build.
const siteAt = process.argv.indexOf("--site");
const site = siteAt > 0 ? process.argv[siteAt + 1] : null;
const figuresAt = process.argv.indexOf("--figures");
const figuresFile = figuresAt > 0 ? process.argv[figuresAt + 1] : null;
// Everything the page serves (code, data, icons), uncompressed, stays under this.
const servedLimitBytes = 12 * 1000 * 1000;
// The server's log of what each response cost on the wire (path, status, body
// bytes), and what a first visit may cost in all, the service worker's
// fetches included.
const serverLogAt = process.argv.indexOf("--server-log");
const serverLog = serverLogAt > 0 ? process.argv[serverLogAt + 1] : null;
const firstVisitWireLimitBytes = 4 * 1000 * 1000;
const serverLogLines = () => (serverLog && fs.existsSync(serverLog) ? fs.readFileSync(serverLog, "utf8").split("\n").filter(Boolean) : []);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function url(args) {
  return base + "index.html" + (args ? "?args=" + args.split(" ").map(encodeURIComponent).join("+") : "");
}

// One page, its console collected: the trace (--trace -) as parsed events and
// every console error.
async function openPage(context, args) {
  const page = await context.newPage();
  const events = [], errors = [];
  page.on("console", (m) => {
    const text = m.text();
    if (m.type() === "error") errors.push(text);
    if (text.startsWith('{"frame"')) events.push(JSON.parse(text));
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url(args), { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  const cdp = await context.newCDPSession(page);
  return { page, events, errors, cdp };
}

const state = (p) => p.page.evaluate(() => JSON.parse(UTF8ToString(Module._marelle_state())));

async function waitEvent(p, pred, what, timeout = 30000) {
  const t0 = Date.now();
  for (;;) {
    const e = p.events.find(pred);
    if (e) return e;
    if (Date.now() - t0 > timeout) throw new Error("no " + what + " in the trace; got " + JSON.stringify(p.events.slice(-8)));
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Playfield units to the page's CSS pixels, through the game's own view.
async function toPage(p, s, ux, uy) {
  const r = await p.page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width };
  });
  // The view is always 768 units wide, the canvas's whole width.
  const k = r.width / 768;
  return { x: r.left + ux * k, y: r.top + (uy - s.view.top) * k };
}

// Puts one finger on each box, all in one touchStart; a box is hit 30 units
// below the finger, and it moves by v a frame while the touch travels.
async function pressBoxes(p, s, boxes, firstId = 0) {
  const v = s.moteur ? s.moteur.v : 0;
  const points = [];
  for (let i = 0; i < boxes.length; ++i) {
    const at = await toPage(p, s, boxes[i].x, boxes[i].y - 30 + 2 * v);
    points.push({ x: at.x, y: at.y, id: firstId + i, radiusX: 4, radiusY: 4, force: 1 });
  }
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  return points;
}
const lift = (p, points) => p.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: points });

const rowBoxes = (s, row, types) =>
  s.entities.filter((e) => e.ligne === row && types.includes(e.type_case) && e.validee === 0).sort((a, b) => a.x - b.x);

// Waits until the next row to touch is well inside the screen, and returns it.
async function nextRow(p, types) {
  for (let t0 = Date.now(); Date.now() - t0 < 20000;) {
    const s = await state(p);
    if (!s.moteur) throw new Error("no run on the screen: " + s.screen);
    const row = s.moteur.ligne_a_toucher;
    const boxes = rowBoxes(s, row, types);
    if (boxes.length > 0 && boxes[0].y - s.view.top > 0.45 * s.view.height) return { s, row, boxes };
    await new Promise((r) => setTimeout(r, 15));
  }
  throw new Error("no row came down");
}

async function startRun(p) {
  const s = await state(p);
  const start = s.entities.find((e) => e.kind === "case_start");
  assert.ok(start, "a start box on the screen");
  // Two points in one touch, both on the start box.
  const pts = await pressBoxes(p, s, [{ x: start.x - 25, y: start.y }, { x: start.x + 25, y: start.y }]);
  await p.page.waitForTimeout(120);
  await lift(p, pts);
  await waitEvent(p, (e) => e.event === "run_start", "run_start");
}

// A finger's tap on the first control of this kind.
async function tapControl(p, kind) {
  const s = await state(p);
  const e = s.entities.find((x) => x.kind === kind);
  assert.ok(e, "a " + kind + " on the screen " + s.screen);
  const at = await toPage(p, s, e.x, e.y);  // controls are hit where the finger is
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await p.page.waitForTimeout(80);
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await p.page.waitForTimeout(150);
}

const checks = [];
const check = (name, fn) => checks.push({ name, fn });

check("touches: the start box, rows of two and three boxes, one point of three lifted", async (browser) => {
  const context = await browser.newContext(phone);
  // Block 6 opens on rows of two boxes, block 22 on rows of three, block 112 on three paths to hold.
  const p = await openPage(context, "--trace - --seed 1 --mode challenge --lvl 1 --screen game --blocks 6,22,112,0");
  await startRun(p);
  const sizes = new Set();
  while (!(sizes.has(2) && sizes.has(3))) {
    const { s, row, boxes } = await nextRow(p, ["case"]);
    const pts = await pressBoxes(p, s, boxes);
    await waitEvent(p, (e) => e.event === "step" && e.ligne === row, "step of row " + row + " (" + boxes.length + " boxes)");
    await lift(p, pts);
    sizes.add(boxes.length);
  }
  // The three paths of block 112: held by three points, then the middle one lifted alone.
  let paths;
  for (;;) {
    paths = await nextRow(p, ["case", "chemin"]);
    if (paths.boxes.length === 3 && paths.boxes[0].type_case === "chemin") break;
    const pts = await pressBoxes(p, paths.s, paths.boxes);
    await waitEvent(p, (e) => e.event === "step" && e.ligne === paths.row, "step of row " + paths.row);
    await lift(p, pts);
  }
  const pts = await pressBoxes(p, paths.s, paths.boxes, 10);
  await p.page.waitForFunction(() => JSON.parse(UTF8ToString(Module._marelle_state())).fingers.filter((f) => f.held).length === 3);
  const before = p.events.length;
  await lift(p, [pts[1]]);
  await p.page.waitForTimeout(150);
  const s = await state(p);
  assert.deepEqual(s.fingers.map((f) => f.held), [true, false, true, false], "only the lifted point is up");
  const lose = p.events.slice(before).find((e) => e.event === "lose");
  if (lose) assert.equal(lose.code, 1, "a loss names the lifted finger alone: " + JSON.stringify(lose));
  await lift(p, [pts[0], pts[2]]);
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

// A desktop: a mouse and a keyboard, no touch screen.
const desktop = { viewport: { width: 1280, height: 800 } };

// A player at the keyboard alone. Each key is held down for a couple of the
// game's frames, then let go, and the page is checked after it: the canvas
// kept the focus and nothing scrolled. Every wait is on the game's own frames,
// state line and trace, so that a loaded machine only makes it slower.
function keyboardPlayer(p) {
  const frameNow = () => p.page.evaluate(() => JSON.parse(UTF8ToString(Module._marelle_state())).frame);
  const frames = async (n) => {
    const until = (await frameNow()) + n;
    await p.page.waitForFunction((f) => JSON.parse(UTF8ToString(Module._marelle_state())).frame >= f, until,
                                 { timeout: 20000, polling: 10 });
  };
  const pageKept = async (what) => {
    const page = await p.page.evaluate(() => ({
      focus: document.activeElement && document.activeElement.id,
      scroll: [scrollX, scrollY, document.documentElement.scrollTop, document.body.scrollTop],
    }));
    assert.equal(page.focus, "canvas", what + " left the focus on the game");
    assert.deepEqual(page.scroll, [0, 0, 0, 0], what + " scrolled nothing");
  };
  const tap = async (code) => {
    await p.page.keyboard.down(code);
    await frames(2);
    await p.page.keyboard.up(code);
    await frames(1);
    await pageKept(code);
  };
  // Taps `code` until done(state, trace events since the first tap) holds: a
  // key sent while a screen still fades in is taken by nothing, as in a window.
  const until = async (code, done, what, tries = 30) => {
    const from = p.events.length;
    for (let i = 0; i < tries; ++i) {
      await tap(code);
      const f0 = await frameNow();
      for (;;) {
        const s = await state(p);
        if (done(s, p.events.slice(from))) return s;
        if (s.frame > f0 + 10) break;
        await new Promise((r) => setTimeout(r, 15));
      }
    }
    throw new Error(code + " " + tries + " times and still not " + what + "; last events " +
                    JSON.stringify(p.events.slice(-6)));
  };
  const entity = (s, id) => s.entities.find((e) => e.id === id);
  // Tab until the focus ring is on a control of this kind (and test).
  const ringTo = (kind, test = () => true) =>
    until("Tab", (s) => s.ring.shown && s.ring.kind === kind && test(entity(s, s.ring.id)), "the ring on " + kind);
  // Presses the focused control (or goes back) until the screen fades out to another.
  const leave = (code, what) =>
    until(code, (s, ev) => ev.some((e) => e.event === "transition" && e.fade === "out"), what);
  const screen = (name) =>
    p.page.waitForFunction((n) => JSON.parse(UTF8ToString(Module._marelle_state())).screen === n, name,
                           { timeout: 30000 });
  return { frames, pageKept, tap, until, ringTo, leave, screen };
}

// The rows of the run as a player reads them: the boxes of the row to touch
// once it is well inside the screen (never the candy: it is never needed, and
// a press on it a frame after the row's box has stepped is a miss); null once
// the cloud is reached.
async function comingRow(p) {
  for (let t0 = Date.now(); Date.now() - t0 < 30000;) {
    if (p.events.some((e) => e.event === "cloud")) return null;
    const s = await state(p);
    if (!s.moteur) throw new Error("no run on the screen: " + s.screen);
    const row = s.moteur.ligne_a_toucher;
    const boxes = s.entities.filter((e) => e.ligne === row && e.type_case && e.type_case !== "bonbon" && e.validee === 0 &&
                            e.kind !== "case_start")
      .sort((a, b) => a.x - b.x);
    if (boxes.length > 0 && boxes[0].y - s.view.top > 0.45 * s.view.height) return { s, row, boxes };
    await new Promise((r) => setTimeout(r, 15));
  }
  throw new Error("no row came down, and no cloud");
}

const laneCodes = ["KeyS", "KeyD", "KeyF", "Space", "KeyJ", "KeyK", "KeyL"];
const storedIni = (p) => p.page.evaluate(() => localStorage.getItem(Module.marelleStorageKey) || "");
const keysHint = (p) => p.page.evaluate(() => {
  const l = document.getElementById("keys-hint"), c = document.getElementById("canvas").getBoundingClientRect();
  const b = l.getBoundingClientRect();
  return { text: l.textContent, lang: l.lang, shown: getComputedStyle(l).display !== "none",
           under: b.top >= c.bottom - 1 && b.bottom <= innerHeight + 1 };
});

check("keys alone: from a fresh storage the language, the menu, the map, level 1 won and back to the menu, the page neither scrolling nor losing the focus", async (browser) => {
  const context = await browser.newContext(desktop);
  const p = await openPage(context, "--trace - --seed 1");
  assert.equal(await storedIni(p), "", "a fresh storage");
  const kb = keyboardPlayer(p);
  const h = await keysHint(p);
  assert.ok(h.shown && h.under, "the keys line under the column: " + JSON.stringify(h));
  assert.equal(h.lang, "en", "English while the page knows no language");
  assert.match(h.text, /^Keyboard: .* lanes S D F Space J K L$/);
  assert.equal(await p.page.evaluate(() => document.activeElement.id), "canvas", "the game has the focus at once");
  // Every key the game heard, and whether the browser was kept from its own use of it
  // (heard last, after the game's and the page's handlers).
  await p.page.evaluate(() => {
    window.marelleKeysSeen = [];
    window.addEventListener("keydown", (e) => marelleKeysSeen.push([e.code, e.defaultPrevented]));
  });
  // The language: the ring to the French flag, Enter.
  await kb.screen("init_langue");
  await kb.ringTo("drapeau_francais");
  await kb.leave("Enter", "the flag taken");
  await kb.screen("menu");
  await p.page.waitForFunction(() => document.getElementById("keys-hint").lang === "fr");
  assert.match((await keysHint(p)).text, /^Au clavier : .* colonnes S D F Espace J K L$/, "the line in the language chosen");
  if (process.env.MARELLE_KEYS_SHOT) await p.page.screenshot({ path: process.env.MARELLE_KEYS_SHOT });
  // The menu's challenge, then the map's first level once the girl has drawn its chapter.
  await kb.ringTo("bouton_challenge_mode");
  await kb.leave("Enter", "the challenge taken");
  await kb.screen("challenge_1");
  await waitEvent(p, (e) => e.event === "gamine_crayonne" && e.chapter === 1 && e.action === "done",
                  "the map's first chapter drawn", 60000);
  await kb.ringTo("bouton_lvl", (e) => e.lvl === 1);
  await kb.until("Enter", (s, ev) => ev.some((e) => e.event === "level_chosen" && e.lvl === 1), "level 1 chosen");
  await kb.screen("game");
  // Space holds the start box until the run starts.
  for (let i = 0; !p.events.some((e) => e.event === "run_start"); ++i) {
    assert.ok(i < 30, "the start box never took Space");
    await p.page.keyboard.down("Space");
    await kb.frames(8);
    await p.page.keyboard.up("Space");
    await kb.frames(4);
    await kb.pageKept("Space");
  }
  // Every row with its lanes' keys, a chord's keys all down before any comes up.
  const used = new Set(), stepped = [];
  const lost = () => p.events.find((e) => e.event === "lose");
  for (let next; (next = await comingRow(p));) {
    const { s, row, boxes } = next;
    const keys = boxes.map((b) => laneCodes[Math.round((b.x - s.moteur.milieu) / 80) + 3]);
    let took = false;
    // A row pressed before it is near is taken by nothing: pressed again.
    for (let tries = 0; !took && tries < 10; ++tries) {
      for (const k of keys) await p.page.keyboard.down(k), used.add(k);
      const f0 = (await state(p)).frame;
      for (;;) {
        took = p.events.some((e) => e.event === "step" && e.ligne === row);
        if (took || lost() || (await state(p)).frame > f0 + 20) break;
        await new Promise((r) => setTimeout(r, 10));
      }
      for (const k of keys) await p.page.keyboard.up(k);
      await kb.pageKept(keys.join("+"));
      assert.equal(lost(), undefined, "row " + row + " by " + keys.join("+") + " lost; the row: " + JSON.stringify(boxes));
    }
    assert.ok(took, "row " + row + " by " + keys.join("+") + " never stepped");
    stepped.push(row);
  }
  // Row 1 is the start box's.
  assert.deepEqual(stepped, stepped.map((_, i) => i + 2), "every row, in order");
  assert.ok(stepped.length >= 20, "the whole level: " + stepped.length + " rows");
  await waitEvent(p, (e) => e.event === "window" && e.name === "fenetre_score" && e.action === "open", "the score window");
  // The stars won (the cloud's three), in the browser's storage under the page's own key.
  const stars = Math.max(...p.events.filter((e) => e.event === "star" && e.lvl === 1).map((e) => e.nbre_etoiles));
  assert.equal(stars, 3, "the cloud's three stars");
  await p.page.waitForFunction(() => /\[score\][^[]*nbre_etoiles1=3\b/.test(localStorage.getItem(Module.marelleStorageKey) || ""),
                               null, { timeout: 10000, polling: 50 })
    .catch(async (e) => { throw new Error(e.message + ": stored " + JSON.stringify(await storedIni(p))); });
  // Escape: the score window to the map, the map to the menu.
  await kb.leave("Escape", "the score window left");
  await kb.screen("challenge_1");
  await kb.leave("Escape", "the map left");
  await kb.screen("menu");
  const back = await state(p);
  assert.equal(back.screen, "menu");
  assert.equal(back.etat_global.nbre_etoiles[0], 3, "the stars in the game's progress on the menu");
  const seen = await p.page.evaluate(() => marelleKeysSeen);
  for (const code of ["Tab", "Enter", "Escape", "Space", ...used]) assert.ok(seen.some(([c]) => c === code), code + " heard");
  assert.deepEqual(seen.filter(([, kept]) => !kept), [], "keys the browser would have used");
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

check("the options' keys page by keys: a lane's new key kept in the storage, on the line under the column, and after a reload", async (browser) => {
  const context = await browser.newContext(desktop);
  // Another tab of the game, open before: it takes the new key too.
  const other = await openPage(context, "--screen menu");
  const p = await openPage(context, "--trace - --screen menu");
  const kb = keyboardPlayer(p);
  const has = (s, kind) => s.entities.some((e) => e.kind === kind && !e.frozen);
  const lane = (s, n) => s.entities.find((e) => e.kind === "bouton_piste" && e.piste === n);
  const keysPage = (s) => s.entities.find((e) => e.kind === "fenetre_touches");
  const openKeysPage = async () => {
    await kb.screen("menu");
    await kb.ringTo("bouton_options");
    await kb.until("Enter", (s) => has(s, "fenetre_options"), "the options window");
    await kb.ringTo("bouton_touches");
    return kb.until("Enter", (s) => has(s, "fenetre_touches"), "the keys page");
  };
  // A stored set the game cannot play with (Escape is the screens' key) plays
  // as the defaults, and the line says them.
  await p.page.evaluate(() => localStorage.setItem(Module.marelleStorageKey, "[touches]\npiste_1=Escape\npiste_2=Q\n"));
  await p.page.reload({ waitUntil: "load" });
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  assert.match((await keysHint(p)).text, /lanes S D F Space J K L$/, "the defaults on the line");
  await openKeysPage();
  // Lane 1 waits for its key; M (a key the screens keep) is refused and mutes nothing.
  await kb.ringTo("bouton_piste", (e) => e.piste === 1);
  await kb.until("Enter", (s) => keysPage(s).attend === 1, "lane 1 waiting");
  const before = p.events.length;
  const refused = await kb.until("KeyM", (s) => keysPage(s).refusee === 1, "M refused", 3);
  assert.match(lane(refused, 1).text, /^1\D+S$/, "lane 1 keeps S");
  assert.ok(!p.events.slice(before).some((e) => e.event === "ini_write" || (e.event === "sound" && e.action === "mute")),
            "nothing written, nothing muted: " + JSON.stringify(p.events.slice(before)));
  // Then A.
  await kb.until("Enter", (s) => keysPage(s).attend === 1, "lane 1 waiting again");
  await kb.until("KeyA", (s, ev) => ev.some((e) => e.event === "ini_write" && e.section === "touches" &&
                                                e.key === "piste_1" && e.value === "A"), "A written for lane 1", 3);
  assert.match(lane(await state(p), 1).text, /^1\D+A$/, "lane 1 shows A");
  await p.page.waitForFunction(() => /\[touches\][^[]*piste_1=A/.test(localStorage.getItem(Module.marelleStorageKey) || ""),
                               null, { timeout: 10000, polling: 50 });
  await p.page.waitForFunction(() => /lanes A D F Space J K L$/.test(document.getElementById("keys-hint").textContent),
                               null, { timeout: 10000 });
  await other.page.waitForFunction(() => /lanes A D F Space J K L$/.test(document.getElementById("keys-hint").textContent),
                                   null, { timeout: 10000 });
  await other.page.close();
  // Escape: back to the options window, then closed.
  await kb.until("Escape", (s) => !keysPage(s) && has(s, "fenetre_options"), "the options window back");
  await kb.until("Escape", (s) => !s.entities.some((e) => e.kind === "fenetre_options"), "the options closed");
  // After a reload: the line, and the game's own keys page, say A.
  await p.page.reload({ waitUntil: "load" });
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  const h = await keysHint(p);
  assert.ok(h.shown && /lanes A D F Space J K L$/.test(h.text), "the line after a reload: " + JSON.stringify(h));
  // A click beside the column leaves the keys to the game.
  await p.page.mouse.click(40, 400);
  // The page takes the focus back once the click's own focus change is done
  // (the next turn of its event loop): waited for, not raced.
  await p.page.waitForFunction(() => document.activeElement && document.activeElement.id === "canvas", null,
                               { timeout: 2000, polling: 10 }).catch(() => {});
  await kb.pageKept("a click beside the column");
  const again = await openKeysPage();
  assert.match(lane(again, 1).text, /^1\D+A$/, "lane 1 after a reload");
  assert.match(lane(again, 2).text, /^2\D+D$/, "lane 2 as it played, not the stored set's Q");
  // A French keyboard: its key at the place of W types z, and reads Z in the
  // game and on the line, though the browser's layout map said W.
  await kb.ringTo("bouton_piste", (e) => e.piste === 2);
  await kb.until("Enter", (s) => keysPage(s).attend === 2, "lane 2 waiting");
  const from = p.events.length;
  const azerty = { code: "KeyW", key: "z", text: "z", windowsVirtualKeyCode: 90 };
  await p.cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...azerty });
  await kb.frames(2);
  await p.cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...azerty });
  const written = await waitEvent(p, (e) => p.events.indexOf(e) >= from && e.event === "ini_write" &&
                                  e.section === "touches" && e.key === "piste_2", "lane 2's key written");
  assert.equal(written.value, "W", "kept by its place");
  await kb.frames(2);
  assert.match(lane(await state(p), 2).text, /^2\D+Z$/, "lane 2 labelled as the keyboard labels it");
  await p.page.waitForFunction(() => /lanes A Z F Space J K L$/.test(document.getElementById("keys-hint").textContent),
                               null, { timeout: 10000 }).catch(async (e) => {
    throw new Error(e.message + ": the line says " + (await keysHint(p)).text);
  });
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

check("a phone shows no keys line, and its column keeps the whole height", async (browser) => {
  const context = await browser.newContext(phone);
  const p = await openPage(context, "");
  const look = await p.page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById("keys-hint")).display !== "none",
    column: document.getElementById("canvas").getBoundingClientRect().height, screen: innerHeight,
  }));
  assert.deepEqual(look, { shown: false, column: look.screen, screen: look.screen });
  await context.close();
});

check("a won star survives a closed page and a reload", async (browser) => {
  const context = await browser.newContext(phone);
  const p = await openPage(context, "--trace - --autoplay --seed 1 --mode challenge --lvl 1 --screen game --blocks 240,241,0");
  const star = await waitEvent(p, (e) => e.event === "star", "star", 60000);
  // Closed at once, as a player closes a tab right after the win.
  await p.page.close({ runBeforeUnload: false });
  // The built-in player may have won more by then: every star the page told of is kept.
  const told = Math.max(...p.events.filter((e) => e.event === "star" && e.lvl === star.lvl).map((e) => e.nbre_etoiles));
  const again = await openPage(context, "");
  const stars = (s) => s.etat_global.nbre_etoiles[star.lvl - 1];
  const kept = stars(await state(again));
  assert.ok(kept >= told && kept <= 3, "the stars after closing and opening the page: " + kept + ", told " + told);
  await again.page.reload({ waitUntil: "load" });
  await again.page.waitForFunction(() => Module.marelleFirstFrameMs > 0);
  assert.equal(stars(await state(again)), kept, "the stars after a reload");
  assert.deepEqual(p.errors.concat(again.errors), [], "no console error");
  await context.close();
});

check("two tabs: each shows the stars won in the other, and a save of one keeps them", async (browser) => {
  const context = await browser.newContext(phone);
  // B waits on the level map; A, opened after it, wins level 1's stars.
  const b = await openPage(context, "--trace - --screen challenge_1");
  const a = await openPage(context, "--trace - --autoplay --seed 1 --mode challenge --lvl 1 --screen game --blocks 240,241,0");
  await waitEvent(a, (e) => e.event === "star" && e.nbre_etoiles >= 2, "two stars", 60000);
  const told = Math.max(...a.events.filter((e) => e.event === "star" && e.lvl === 1).map((e) => e.nbre_etoiles));
  await b.page.waitForFunction((n) => JSON.parse(UTF8ToString(Module._marelle_state())).etat_global.nbre_etoiles[0] >= n,
    told, { timeout: 10000 });
  // B saves a setting of its own: laid over A's stars, which stay.
  const s = await state(b);
  const control = s.entities.find((e) => e.kind === "bouton_difficulte");
  assert.ok(control, "the difficulty control on the map");
  const before = b.events.length;
  const pts = await pressBoxes(b, s, [{ x: control.x, y: control.y + 30 }]);
  await b.page.waitForTimeout(100);
  await lift(b, pts);
  const write = await waitEvent(b, (e, i) => e.event === "ini_write" && e.section === "difficulte" && b.events.indexOf(e) >= before,
    "the difficulty written");
  // The copy reaches the browser's storage at the close that ends the frame, which may be after the event.
  await b.page.waitForFunction((v) => (localStorage.getItem(Module.marelleStorageKey || "marelle.ini") || "")
    .includes("[difficulte]\nchallenge=" + v), write.value, { timeout: 10000, polling: 50 }).catch(() => {});
  const kept = await b.page.evaluate(() => localStorage.getItem(Module.marelleStorageKey || "marelle.ini"));
  const stars = Number((kept.match(/nbre_etoiles1=(\d+)/) || [])[1]);
  assert.ok(stars >= told, "the stars of A after B's save: " + JSON.stringify(kept));
  assert.ok(kept.includes("[difficulte]\nchallenge=" + write.value), "B's setting saved: " + JSON.stringify(kept));
  assert.deepEqual(a.errors.concat(b.errors), [], "no console error");
  await context.close();
});

check("two tabs: a save made from a copy without the other tab's new setting does not take it away", async (browser) => {
  // Each tab is a process of its own and sees the other's saves some
  // milliseconds late. Here A's reads of the storage stay at the copy it had
  // until its next save, as if B's setting had not reached it yet.
  const context = await browser.newContext(desktop);
  const b = await openPage(context, "--trace - --screen challenge_1");
  const a = await openPage(context, "--trace - --screen challenge_1");
  const key = await a.page.evaluate(() => Module.marelleStorageKey);
  await a.page.evaluate((key) => {
    const seen = localStorage.getItem(key), getItem = Storage.prototype.getItem, setItem = Storage.prototype.setItem;
    Storage.prototype.getItem = function (k) { return k === key ? seen : getItem.call(this, k); };
    Storage.prototype.setItem = function (k, v) {
      if (k === key) Object.assign(Storage.prototype, { getItem, setItem });
      return setItem.call(this, k, v);
    };
  }, key);
  // B's new difficulty, with the mouse.
  const s = await state(b);
  const control = s.entities.find((e) => e.kind === "bouton_difficulte");
  assert.ok(control, "the difficulty control on the map");
  const from = b.events.length;
  const at = await toPage(b, s, control.x, control.y);
  await b.page.mouse.click(at.x, at.y, { delay: 80 });
  const write = await waitEvent(b, (e) => b.events.indexOf(e) >= from && e.event === "ini_write" && e.section === "difficulte",
    "the difficulty written");
  const setting = "[difficulte]\nchallenge=" + write.value;
  await b.page.waitForFunction((s) => localStorage.getItem(Module.marelleStorageKey).includes(s), setting,
                               { timeout: 10000, polling: 20 });
  // A saves a key of its own (M mutes the sound) over the copy it had.
  await keyboardPlayer(a).until("KeyM", (s, ev) => ev.some((e) => e.event === "ini_write" && e.section === "son"),
                                "the sound muted");
  // Both tabs' keys end in the storage, and each tab's game has them.
  const both = (s) => { const t = localStorage.getItem(Module.marelleStorageKey) || ""; return t.includes(s) && /muet=1/.test(t); };
  for (const p of [a, b])
    await p.page.waitForFunction(both, setting, { timeout: 10000, polling: 20 }).catch(async (e) => {
      throw new Error(e.message + ": the storage holds " + JSON.stringify(await storedIni(p)));
    });
  await a.page.waitForFunction((d) => JSON.parse(UTF8ToString(Module._marelle_state())).etat_global.challenge_difficulte === d,
                               Number(write.value), { timeout: 10000 });
  assert.deepEqual(a.errors.concat(b.errors), [], "no console error");
  await context.close();
});

check("a damaged copy in the browser's storage yields its good keys, as a damaged file does", async (browser) => {
  const context = await browser.newContext(phone);
  const p = await openPage(context, "");
  // One character per byte: a NUL in a line, bytes that are not UTF-8, a broken header.
  // Served from a folder, the page keeps its progress under a key of that folder.
  const key = await p.page.evaluate(() => Module.marelleStorageKey);
  assert.equal(key, "marelle.ini@" + new URL(base).pathname, "the storage key of a page in a folder");
  await p.page.evaluate((key) => localStorage.setItem(key,
    "[score]\nnbre_etoiles2=3\nnbre_etoiles3=2\u0000junk\n\u00ff\u00fe=1\n[sco\nnbre_etoiles5=3\n[score]\nnbre_etoiles4=1\n"), key);
  await p.page.reload({ waitUntil: "load" });
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0);
  const stars = (await state(p)).etat_global.nbre_etoiles;
  assert.deepEqual(stars.slice(0, 5), [0, 3, 0, 1, 0]);
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

check("a hidden page pauses the run and silences it", async (browser) => {
  const context = await browser.newContext(phone);
  const p = await openPage(context, "--trace - --seed 1 --mode challenge --lvl 1 --screen game --blocks 6,22,0");
  await startRun(p);
  const audio = () => p.page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
  assert.deepEqual(await audio(), ["running"], "the touch unlocked the sound");
  const { s, boxes } = await nextRow(p, ["case"]);
  await pressBoxes(p, s, boxes);
  // Headless Chromium never hides a page itself: the page is told it is
  // hidden as a browser tells it, and the game's own handlers do the rest.
  const setHidden = (hidden) =>
    p.page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  const before = p.events.length;
  await setHidden(true);
  const hidden = await state(p);
  assert.ok(hidden.fingers.every((f) => !f.held), "every finger lifted");
  const away = p.events.slice(before);
  assert.ok(away.some((e) => e.event === "focus" && e.focus === false), "the focus lost: " + JSON.stringify(away));
  assert.ok(away.some((e) => e.event === "pause" && e.pause === 1 && e.why === "interruption"), "the run paused");
  await p.page.waitForTimeout(300);
  assert.equal((await state(p)).frame, hidden.frame, "no frame while hidden");
  assert.deepEqual(await audio(), ["suspended"], "silent while hidden");
  await setHidden(false);
  await p.page.waitForTimeout(300);
  assert.deepEqual(await audio(), ["running"], "the sound back with the page");
  const back = await state(p);
  assert.ok(p.events.some((e) => e.event === "focus" && e.focus === true), "the focus back");
  assert.ok(back.frame > hidden.frame && back.frame - hidden.frame < 40, "frames again, no burst: " + (back.frame - hidden.frame));
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

check("offline after the first visit, and the size of what is served and of what the visit cost on the wire", async (browser) => {
  const logged = serverLogLines().length;
  const context = await browser.newContext(phone);
  const sizes = new Map();
  context.on("response", async (r) => {
    if (!r.url().startsWith(base) || r.fromServiceWorker()) return;
    try {
      sizes.set(new URL(r.url()).pathname, (await r.body()).length);
    } catch (e) { /* a response without a body */ }
  });
  const p = await openPage(context, "");
  await p.page.evaluate(() => navigator.serviceWorker.ready);
  await p.page.waitForFunction(async () => (await caches.keys()).length > 0 && (await (await caches.open((await caches.keys())[0])).keys()).length >= 8);
  const served = [...sizes.values()].reduce((a, b) => a + b, 0);
  assert.ok(served < servedLimitBytes, "served " + served + " bytes");
  if (serverLog) {
    // The worker keeps what the page has just downloaded: each file is sent
    // whole once (the worker's own check of it costs a "not modified").
    const visit = serverLogLines().slice(logged).map((l) => l.split(" "));
    const whole = new Map();
    for (const [path, status, bytes] of visit)
      if (status === "200" && Number(bytes) > 0)
        whole.set(path, (whole.get(path) || 0) + 1);
    assert.deepEqual([...whole].filter(([, n]) => n > 1), [], "files sent whole twice in one first visit");
    const wire = visit.reduce((a, [, , bytes]) => a + Number(bytes), 0);
    assert.ok(wire <= firstVisitWireLimitBytes, "a first visit cost " + wire + " bytes on the wire");
    figures.first_visit_wire_bytes = wire;
  }
  await context.setOffline(true);
  await p.page.reload({ waitUntil: "load" });
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  assert.deepEqual(p.errors, [], "no console error");
  figures.served_bytes = served;
  figures.served = Object.fromEntries(sizes);
  await context.close();
});

// A page whose game cannot start: what the page says instead.
async function refusedPage(context, rawArgs) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(base + "index.html?args=" + rawArgs, { waitUntil: "load" });
  await page.waitForFunction(() => getComputedStyle(document.getElementById("message")).display !== "none", null,
                             { timeout: 60000 });
  const said = await page.evaluate(() => document.getElementById("message").textContent);
  const started = await page.evaluate(() => Module.marelleFirstFrameMs > 0);
  return { page, said, started, errors };
}

check("an address with too many flags, or too long, is refused as a bad flag is", async (browser) => {
  const context = await browser.newContext(phone);
  const cases = [
    { name: "65 flags", args: Array(65).fill("--autoplay").join("+"), said: /more than 64 flags/ },
    { name: "2,001 characters", args: "--seed+" + "1".repeat(1994), said: /longer than 2000 characters/ },
    { name: "a bad flag", args: "--no-such-flag", said: /unknown option: --no-such-flag/ },
  ];
  for (const c of cases) {
    const r = await refusedPage(context, c.args);
    assert.match(r.said, c.said, c.name + ": " + r.said);
    assert.match(r.said, /flags come from \?args=/, c.name + " is said as a bad flag is");
    assert.equal(r.started, false, c.name + ": the game did not start");
    assert.deepEqual(r.errors, [], c.name + ": no page error");
    await r.page.close();
  }
  // 64 flags of 2,000 characters are still a game.
  const ok = await openPage(context, Array(64).fill("--autoplay").join(" "));
  assert.equal((await state(ok)).screen !== undefined, true);
  await context.close();
});

check("a full browser storage is said once, in its own words, naming no file of the page", async (browser) => {
  const context = await browser.newContext(phone);
  const p = await openPage(context, "--trace - --screen menu");
  // Everything the storage holds, less than a progress file: the next save cannot be kept.
  await p.page.evaluate(() => {
    localStorage.clear();
    const chunk = "x".repeat(1 << 20);
    for (let i = 0; ; ++i) {
      try { localStorage.setItem("filler" + i, chunk); } catch (e) { break; }
    }
    for (let n = 1 << 19; n >= 16; n >>= 1) {
      try { localStorage.setItem("small" + n, "y".repeat(n)); } catch (e) { /* full at this size */ }
    }
  });
  // Three saves: the options window's flags, one language after another.
  const tap = (kind) => tapControl(p, kind);
  await p.page.waitForTimeout(1200);  // the chalk fade-in
  await tap("bouton_options");
  for (const flag of ["drapeau_francais", "drapeau_chinois", "drapeau_anglais"]) await tap(flag);
  assert.equal(p.events.filter((e) => e.event === "ini_write" && e.section === "langue").length, 3, "three saves");
  await p.page.waitForTimeout(200);
  const told = p.events.filter((e) => e.event === "save_error");
  assert.equal(told.length, 1, "said once: " + JSON.stringify(told));
  assert.match(told[0].reason, /quota/i, "in the storage's words: " + told[0].reason);
  assert.ok(!told[0].path.includes("/marelle/marelle.ini"), "no file of the page named: " + told[0].path);
  assert.ok(told[0].path.includes("marelle.ini@"), "the storage named: " + told[0].path);
  await p.page.evaluate(() => localStorage.clear());
  await context.close();
});

check("after 'No. Bye bye!' the page says goodbye in chalk and plays again on a touch", async (browser) => {
  const context = await browser.newContext(phone);
  const p = await openPage(context, "--trace - --screen room_quitter");
  await p.page.waitForTimeout(1200);  // the chalk fade-in
  const s = await state(p);
  const bye = s.entities.find((e) => e.kind === "bouton_oui_quitter");
  assert.ok(bye, "the quit screen's 'No. Bye bye!'");
  const at = await toPage(p, s, bye.x, bye.y);
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await p.page.waitForTimeout(80);
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await waitEvent(p, (e) => e.event === "quit", "quit");
  await p.page.waitForTimeout(500);
  if (process.env.MARELLE_GOODBYE_SHOT) await p.page.screenshot({ path: process.env.MARELLE_GOODBYE_SHOT });
  // The board's green fills the canvas, and chalk stands on it (read from
  // what the screen shows: a WebGL canvas keeps no pixels to read back).
  const shot = (await p.page.screenshot()).toString("base64");
  const look = await p.page.evaluate(async (png) => {
    const img = new Image();
    img.src = "data:image/png;base64," + png;
    await img.decode();
    const copy = document.createElement("canvas");
    copy.width = 60; copy.height = 130;
    const g = copy.getContext("2d");
    g.drawImage(img, 0, 0, 60, 130);
    const px = g.getImageData(0, 0, 60, 130).data;
    let board = 0, chalk = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (Math.abs(px[i] - 0x2b) < 12 && Math.abs(px[i + 1] - 0x3a) < 12 && Math.abs(px[i + 2] - 0x33) < 12) ++board;
      if (px[i] > 180 && px[i + 1] > 180 && px[i + 2] > 120) ++chalk;
    }
    return { board: board / (60 * 130), chalk: chalk / (60 * 130) };
  }, shot);
  assert.ok(look.board > 0.4 && look.chalk > 0.005, "a chalk goodbye on the board: " + JSON.stringify(look));
  // A touch plays again: the page loads anew and its game starts.
  await p.page.waitForTimeout(400);
  const reloaded = p.page.waitForNavigation({ waitUntil: "load" });
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 100, y: 400, id: 2 }] });
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [{ x: 100, y: 400, id: 2 }] });
  await reloaded;
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

check("the progress exported as a download comes back by an upload, after the storage was lost", async (browser) => {
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const p = await openPage(context, "--trace - --screen menu");
  const stored = "[langue]\nlangue=francais\n[level]\nchallenge=3\n[score]\nnbre_etoiles1=3\nchallenge1=41\nnbre_etoiles4=2\n";
  const key = await p.page.evaluate(() => Module.marelleStorageKey);
  await p.page.evaluate(([key, text]) => localStorage.setItem(key, text), [key, stored]);
  await p.page.reload({ waitUntil: "load" });
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0);
  const tap = (kind) => tapControl(p, kind);
  await p.page.waitForTimeout(1200);  // the chalk fade-in
  await tap("bouton_options");
  const downloaded = p.page.waitForEvent("download");
  await tap("bouton_exporter");
  const file = await (await downloaded).path();
  assert.equal((await downloaded).suggestedFilename(), "marelle-progress.ini");
  const copy = fs.readFileSync(file, "utf8");
  assert.match(copy, /nbre_etoiles1=3/);
  // Another browser, or this one's storage cleared: nothing kept.
  await p.page.evaluate(() => localStorage.clear());
  await p.page.reload({ waitUntil: "load" });
  await p.page.waitForFunction(() => Module.marelleFirstFrameMs > 0);
  assert.equal((await state(p)).etat_global.nbre_etoiles[0], 0, "the stars are gone with the storage");
  await p.page.waitForTimeout(1200);
  await tap("bouton_options");
  // A hostile file first: refused, nothing changes.
  const hostile = p.page.waitForEvent("filechooser");
  await tap("bouton_importer");
  await (await hostile).setFiles({ name: "bad.ini", mimeType: "text/plain", buffer: Buffer.from("[score]\nnbre_etoiles1=99\n") });
  await p.page.waitForFunction(() => JSON.parse(UTF8ToString(Module._marelle_state())).entities
    .some((e) => e.kind === "transfert_message" && e.detail.includes("nbre_etoiles1=99")));
  assert.equal((await state(p)).etat_global.nbre_etoiles[0], 0, "a refused file changes nothing");
  const chooser = p.page.waitForEvent("filechooser");
  await tap("bouton_importer");
  await (await chooser).setFiles(file);
  await p.page.waitForFunction(() => JSON.parse(UTF8ToString(Module._marelle_state())).etat_global.nbre_etoiles[0] === 3);
  const s = await state(p);
  assert.deepEqual(s.etat_global.nbre_etoiles.slice(0, 4), [3, 0, 0, 2]);
  assert.equal(s.etat_global.challenge_level_unlock, 3);
  assert.equal(s.etat_global.langue, "francais");
  // Taken in, it is the page's progress again: kept in the storage.
  assert.match(await p.page.evaluate((key) => localStorage.getItem(key), key), /nbre_etoiles1=3/);
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

check("in a game portal's frame the game plays, its progress kept under its folder's key", async (browser) => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(new URL("../../portal.html", base).href, { waitUntil: "load" });
  const frame = page.frame({ url: /index\.html/ });
  assert.ok(frame, "the game's frame");
  await frame.waitForFunction(() => window.Module && Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  assert.equal(await frame.evaluate(() => Module.marelleStorageKey), "marelle.ini@" + new URL(base).pathname);
  const s = await frame.evaluate(() => JSON.parse(UTF8ToString(Module._marelle_state())));
  assert.ok(s.frame > 0, "frames play in the frame");
  assert.deepEqual(errors, [], "no console error");
  await context.close();
});

// Last: it changes the served files, then puts them back.
check("a new build replaces the offline copy behind a server whose files the browser keeps", async (browser) => {
  if (!site) throw new Error("no --site folder given: cannot put a new build in place");
  const context = await browser.newContext(phone);
  const p = await openPage(context, "");
  await p.page.evaluate(() => navigator.serviceWorker.ready);
  const keys = () => p.page.evaluate(() => caches.keys());
  // One cache, whole (waitForFunction would take an async test's promise as true).
  const oneWholeCache = (not, page = p.page) => page.evaluate(async (not) => {
    const k = await caches.keys();
    return k.length === 1 && k[0] !== not && (await (await caches.open(k[0])).keys()).length >= 8;
  }, not);
  const until = async (test, what, timeout = 30000) => {
    for (const t0 = Date.now(); !(await test());) {
      if (Date.now() - t0 > timeout) throw new Error("never " + what);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  await until(() => oneWholeCache(""), "a whole cache");
  const [first] = await keys();
  assert.ok(first.startsWith("marelle-" + new URL(base).pathname + "-"), "the cache is named after its folder: " + first);
  // The browser has these files now, a year old by their Last-Modified and
  // with no Cache-Control: it takes them as fresh for weeks.
  const html = site + "/index.html", sw = site + "/sw.js";
  const oldHtml = fs.readFileSync(html, "utf8"), oldSw = fs.readFileSync(sw, "utf8");
  try {
    fs.writeFileSync(html, oldHtml.replace("</body>", "<!-- the next build -->\n</body>"));
    fs.writeFileSync(sw, oldSw.replace(/(const CACHE = PREFIX \+ ")([0-9a-f]+)"/, "$1$2next\""));
    // The next visit. A browser looks for a new service worker then;
    // headless Chromium under automation does not, so a page of the game's
    // folder (its icon: the running game would hold the worker's update back
    // for a minute) asks as the browser would.
    const t0 = Date.now();
    await p.page.close();
    const visit = await context.newPage();
    await visit.goto(base + "icon-192.png", { waitUntil: "load" });
    await visit.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await until(() => oneWholeCache(first, visit), "a new cache in place of " + first);
    const kept = await visit.evaluate(async () =>
      (await (await caches.open((await caches.keys())[0])).match("index.html")).text());
    assert.ok(kept.includes("<!-- the next build -->"), "the new cache holds the new page, not the browser's old copy");
    console.log("     the new build in place " + (Date.now() - t0) + " ms after the next visit began");
    const again = await openPage(context, "");
    const served = await again.page.evaluate(async () => (await fetch("index.html")).text());
    assert.ok(served.includes("<!-- the next build -->"), "the page served is the new one");
    assert.deepEqual(p.errors.concat(again.errors), [], "no console error");
  } finally {
    fs.writeFileSync(html, oldHtml);
    fs.writeFileSync(sw, oldSw);
  }
  assert.deepEqual(p.errors, [], "no console error");
  await context.close();
});

const figures = {};

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.MARELLE_CHROMIUM || "/usr/bin/chromium",
    // The sandbox cannot run as root; as anyone else it stays.
    chromiumSandbox: process.getuid() !== 0,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-default-apps",
           "--disable-sync", "--no-first-run", "--mute-audio"],
  });
  let failed = 0;
  // MARELLE_WEB_ONLY=words runs only the checks whose name holds them.
  for (const c of checks.filter((c) => !process.env.MARELLE_WEB_ONLY || c.name.includes(process.env.MARELLE_WEB_ONLY))) {
    const t0 = Date.now();
    try {
      await c.fn(browser);
      console.log("ok   " + c.name + " (" + (Date.now() - t0) + " ms)");
    } catch (e) {
      ++failed;
      console.log("FAIL " + c.name + "\n     " + String(e.stack || e).split("\n").join("\n     "));
    }
  }
  await browser.close();
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + "\n");
  process.exit(failed ? 1 : 0);
})();
