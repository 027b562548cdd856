// The page's first entry into each screen, from outside, in Debian's headless
// Chromium: a first visit (fresh storage) played by touches from the start-up
// screen to the language, the menu, the level map and level 1's run. The page
// decodes an image when it is first drawn, so a screen's first frames carry
// the decoding of its images. For each screen: the game's work in the
// animation frames from the touch that left the screen before (for the
// language, the page's start, its first frame said apart) to 1.5 s after it
// was entered: the longest, the second longest and the median, in ms, and the
// frames counted. Not a test: it asserts nothing. The pages of older builds
// lack the frame figures (marelle_frame_stats).
//   NODE_PATH=tests/web/node_modules node bench/web_screens.js URL [--rounds 3]
"use strict";
const { chromium } = require("playwright-core");

const base = process.argv[2].replace(/\/?$/, "/");
const roundsAt = process.argv.indexOf("--rounds");
const rounds = roundsAt > 0 ? Number(process.argv[roundsAt + 1]) : 3;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const round = (x) => Math.round(x * 100) / 100;

const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._marelle_state())));
const seen = (page) => page.evaluate(() => Module._marelle_frame_stats(3, 0));

// The game's work in each animation frame since frame `since` (oldest first).
const workSince = (page, since) =>
  page.evaluate((since) => {
    const now = Module._marelle_frame_stats(3, 0), out = [];
    for (let i = Math.min(600, now - since) - 1; i >= 0; --i) out.push(Module._marelle_frame_stats(1, i));
    return out;
  }, since);

async function waitScreen(page, name) {
  for (let t0 = Date.now(); Date.now() - t0 < 60000;) {
    if ((await state(page)).screen === name) return;
    await page.waitForTimeout(20);
  }
  throw new Error("never reached the screen " + name);
}

// A finger's tap on the first entity of this kind that passes `pick`.
async function tap(p, kind, pick = () => true) {
  const s = await state(p.page);
  const e = s.entities.find((x) => x.kind === kind && pick(x));
  if (!e) throw new Error("no " + kind + " on the screen " + s.screen);
  const r = await p.page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width };
  });
  const k = r.width / 768;
  const at = { x: r.left + e.x * k, y: r.top + (e.y - s.view.top) * k, id: 1 };
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  await p.page.waitForTimeout(80);
  await p.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [at] });
}

async function visit(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const events = [];
  page.on("console", (m) => m.text().startsWith('{"frame"') && events.push(JSON.parse(m.text())));
  await page.goto(base + "index.html?args=--trace+-+--seed+1", { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.marelleFirstFrameMs > 0, null, { timeout: 120000 });
  const p = { page, cdp: await context.newCDPSession(page) };
  const out = {};
  let since = 0;
  const enter = async (name) => {
    await waitScreen(page, name);
    await page.waitForTimeout(1500);
    let w = await workSince(page, since);
    // The page's first frame (the start-up screen's, with the page's own
    // start) is said apart.
    if (since === 0) {
      out.first_frame_ms = round(w[0]);
      w = w.slice(1);
    }
    const sorted = [...w].sort((x, y) => y - x);
    out[name] = { longest_ms: round(sorted[0]), second_ms: round(sorted[1]), median_ms: round(median(w)), frames: w.length };
  };
  await enter("init_langue");
  since = await seen(page);
  await tap(p, "drapeau_francais");
  await enter("menu");
  since = await seen(page);
  await tap(p, "bouton_challenge_mode");
  await enter("challenge_1");
  for (let t0 = Date.now(); !events.some((e) => e.event === "gamine_crayonne" && e.chapter === 1 && e.action === "done");) {
    if (Date.now() - t0 > 60000) throw new Error("the map's first chapter was never drawn");
    await page.waitForTimeout(50);
  }
  since = await seen(page);
  await tap(p, "bouton_lvl", (e) => e.lvl === 1);
  await enter("game");
  await context.close();
  return out;
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.MARELLE_CHROMIUM || "/usr/bin/chromium",
    chromiumSandbox: process.getuid() !== 0,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--mute-audio"],
  });
  const out = [];
  for (let i = 0; i < rounds; ++i) out.push(await visit(browser));
  await browser.close();
  console.log(JSON.stringify(out, null, 1));
})();
