// The page's figures, measured side by side in one run of Debian's headless
// Chromium: load to first frame (median of several fresh loads), the game's
// work per animation frame, the time between animation frames at pixel ratios
// 1, 2 and 3 (with the page's cap, and without it at 3), and the page's
// screenshots. Not a test: it asserts nothing.
//   NODE_PATH=tests/web/node_modules node bench/web_figures.js URL [--shots DIR] [--loads N]
"use strict";
const { chromium } = require("playwright-core");

const base = process.argv[2].replace(/\/?$/, "/");
const opt = (name, dflt) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : dflt;
};
const shots = opt("--shots", null);
const loads = Number(opt("--loads", 7));
const run = "?args=--autoplay+--seed+1+--mode+challenge+--lvl+5+--screen+game";

const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const pct = (a, p) => {
  const s = [...a].sort((x, y) => x - y);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
};
const round = (x) => Math.round(x * 100) / 100;

async function open(browser, ctxOpts, query) {
  const context = await browser.newContext(ctxOpts);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  await page.goto(base + "index.html" + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && Module.marelleFirstFrameMs > 0, null, { timeout: 60000 });
  return { context, page, errors };
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.MARELLE_CHROMIUM || "/usr/bin/chromium",
    chromiumSandbox: process.getuid() !== 0,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--mute-audio"],
  });
  const out = { gpu: null, first_frame_ms: [], frames: [] };

  // Fresh contexts: nothing cached, no service worker yet.
  for (let i = 0; i < loads; ++i) {
    const p = await open(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, "");
    out.first_frame_ms.push(round(await p.page.evaluate(() => Module.marelleFirstFrameMs)));
    if (!out.gpu)
      out.gpu = await p.page.evaluate(() => {
        const gl = document.createElement("canvas").getContext("webgl");
        const d = gl && gl.getExtension("WEBGL_debug_renderer_info");
        return d ? gl.getParameter(d.UNMASKED_RENDERER_WEBGL) : "unknown";
      });
    await p.context.close();
  }
  out.first_frame_median_ms = median(out.first_frame_ms);

  for (const [dpr, cap] of [[1, ""], [2, ""], [3, ""], [3, "&pixel_cap=3"]]) {
    const p = await open(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true }, run + cap);
    await p.page.waitForTimeout(1500);
    const t0 = await p.page.evaluate(() => [performance.now(), JSON.parse(UTF8ToString(Module._marelle_state())).frame]);
    await p.page.waitForTimeout(5000);
    const r = await p.page.evaluate((t) => {
      const deltas = [], work = [];
      for (let i = 0; i < 600; ++i) {
        const d = Module._marelle_frame_stats(0, i);
        if (d < 0) break;
        deltas.push(d);
        work.push(Module._marelle_frame_stats(1, i));
      }
      const c = document.getElementById("canvas");
      const s = JSON.parse(UTF8ToString(Module._marelle_state()));
      return { deltas, work, canvas: [c.width, c.height], steps_per_s: (s.frame - t[1]) / ((performance.now() - t[0]) / 1000) };
    }, t0);
    const worked = r.work.filter((w) => w > 0);
    out.frames.push({
      device_pixel_ratio: dpr, cap: cap ? "none" : 2, canvas: r.canvas,
      raf_delta_ms: { median: round(median(r.deltas)), p90: round(pct(r.deltas, 0.9)), max: round(Math.max(...r.deltas)) },
      game_work_ms: { median: round(median(worked)), p90: round(pct(worked, 0.9)) },
      game_steps_per_s: round(r.steps_per_s), errors: p.errors,
    });
    await p.context.close();
  }

  if (shots) {
    const phone = await open(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true }, run);
    await phone.page.waitForTimeout(4000);
    await phone.page.screenshot({ path: shots + "/web_phone.png", scale: "css" });
    await phone.context.close();
    const desk = await open(browser, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 }, run);
    await desk.page.waitForTimeout(4000);
    await desk.page.screenshot({ path: shots + "/web_desktop.png" });
    await desk.context.close();
  }
  await browser.close();
  console.log(JSON.stringify(out, null, 2));
})();
