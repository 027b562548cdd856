// The page's loading and pacing, from outside, in Debian's headless Chromium:
// what a first visit's page receives over the wire (all of it, and what had
// arrived when the first frame was drawn: the page's own responses, as the
// DevTools protocol reports them; what its service worker fetches is not among
// them, and only a server's log shows it: scripts/serve_page.py --log), the
// first frame over a 4G-like link (9 Mbit/s
// each way, 85 ms of latency, throttled through the DevTools protocol; median
// of fresh loads), and the steps each animation frame ran over a minute of a
// run at 60 Hz. Not a test: it asserts nothing. The pages of older builds
// lack the frame counter (marelle_frame_stats(3, 0)): their steps read wrong.
//   NODE_PATH=tests/web/node_modules node bench/web_load.js URL [--loads 5] [--seconds 60]
"use strict";
const { chromium } = require("playwright-core");

const base = process.argv[2].replace(/\/?$/, "/");
const opt = (name, dflt) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : dflt;
};
const loads = Number(opt("--loads", 5));
const seconds = Number(opt("--seconds", 60));
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// A fresh visit: nothing cached, no service worker. Returns the first frame's
// time and the bytes on the wire, before it and in all (the worker's own
// fetches included, once it has kept everything).
async function visit(browser, throttle) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
  if (throttle)
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 85, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8,
    });
  const finished = [];
  cdp.on("Network.loadingFinished", (e) => finished.push({ t: e.timestamp, bytes: e.encodedDataLength }));
  let firstAt = null;
  await page.goto(base + "index.html", { waitUntil: "commit" });
  await page.waitForFunction(() => window.Module && Module.marelleFirstFrameMs > 0, null, { timeout: 120000, polling: 20 });
  const firstMs = await page.evaluate(() => Module.marelleFirstFrameMs);
  // The protocol's clock at the first frame, near enough: the last finished
  // load before it is the one read now.
  firstAt = finished.length ? Math.max(...finished.map((f) => f.t)) : 0;
  const before = finished.reduce((a, f) => a + f.bytes, 0);
  // Then what the page itself receives later (the worker's own fetches are not
  // seen here).
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await page.waitForTimeout(throttle ? 8000 : 2000);
  const all = finished.reduce((a, f) => a + f.bytes, 0);
  await context.close();
  return { first_frame_ms: Math.round(firstMs), bytes_before_first_frame: before, bytes_first_visit: all, firstAt };
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.MARELLE_CHROMIUM || "/usr/bin/chromium",
    chromiumSandbox: process.getuid() !== 0,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--mute-audio"],
  });
  const out = {};
  const fast = await visit(browser, false);
  out.local = fast;
  out.four_g = [];
  for (let i = 0; i < loads; ++i) out.four_g.push(await visit(browser, true));
  out.four_g_first_frame_median_ms = median(out.four_g.map((v) => v.first_frame_ms));

  // A minute of a run: the steps of every animation frame, read every five
  // seconds from the 600 the page keeps. At a pixel ratio of 1 and a small
  // canvas, so that a CPU-drawn WebGL keeps up with 60 Hz.
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(base + "index.html?args=--autoplay+--seed+1+--mode+child+--screen+game", { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  await page.waitForTimeout(1000);
  const counts = {};
  const deltas = [];
  let seen = await page.evaluate(() => Module._marelle_frame_stats(3, 0));
  for (let t = 0; t < seconds; t += 5) {
    await page.waitForTimeout(5000);
    const r = await page.evaluate((since) => {
      const now = Module._marelle_frame_stats(3, 0), out = [];
      for (let i = 0; i < Math.min(600, now - since); ++i)
        out.push([Module._marelle_frame_stats(2, i), Module._marelle_frame_stats(0, i)]);
      return { now, out };
    }, seen);
    if (r.now - seen > 600) counts.unread = (counts.unread || 0) + (r.now - seen - 600);
    seen = r.now;
    for (const [s, d] of r.out) {
      counts[s] = (counts[s] || 0) + 1;
      // Two steps are the pacer's due after a late frame; after an on-time
      // one they would be a stutter.
      if (s !== 1 && d < 25) counts["not one, after a frame under 25 ms"] = (counts["not one, after a frame under 25 ms"] || 0) + 1;
      deltas.push(d);
    }
  }
  out.steps_per_frame = counts;
  out.raf_delta_ms = { median: median(deltas), min: Math.min(...deltas), max: Math.max(...deltas) };
  await context.close();
  await browser.close();
  console.log(JSON.stringify(out, null, 2));
})();
