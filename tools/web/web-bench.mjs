// `make bench-web`: the browser edition's budgets, measured in the system's headless Chromium
// on a phone's viewport, each printed with its budget; exits 1 when one is missed.
//
//   first load   bytes on the wire (compressed as tools/web/serve.py sends them) for everything
//                the page fetches until the game's first frame and a second after:  <= 8 MB
//   first frame  from the start of the page's navigation to the first drawn frame:  <= 2 s
//   play frame   main-thread time per frame while the game plays itself (all tasks on the
//                page's main thread, drawing included, from the browser's own counters):  <= 4 ms
import { serve, launch, waitFrames } from './browser.mjs';

const budgets = { loadBytes: 8 * 1024 * 1024, firstFrameMs: 2000, frameMs: 4 };

const server = await serve();
const browser = await launch();
const page = browser.context.pages()[0] || (await browser.context.newPage());
let failed = false;
const report = (name, value, unit, budget) => {
  const ok = value <= budget;
  failed ||= !ok;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name.padEnd(12)} ${value.toFixed(unit === 'MB' ? 2 : 1).padStart(8)} ${unit}` +
    `   (budget ${budget} ${unit})`);
};

try {
  // First load, with an empty cache and storage (a fresh profile).
  let bytes = 0;
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  });
  await page.goto(server.url + '?mode=time&auto&seed=7');
  await page.waitForFunction(() => window.zentarow.frames.count > 0, null, { timeout: 30000 });
  const firstFrame = await page.evaluate(() => window.zentarow.frames.firstAt);
  await page.waitForTimeout(1000);
  report('first load', bytes / 1048576, 'MB', budgets.loadBytes / 1048576);
  report('first frame', firstFrame, 'ms', budgets.firstFrameMs);

  // Play frames: the automatic player traces paths, so the board, the trail, the removals and
  // the score all move. Warm up first, then count the main thread's work over 300 frames.
  await waitFrames(page, 100);
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const framesBefore = await page.evaluate(() => window.zentarow.frames.count);
  await waitFrames(page, 300, 60000);
  const after = await taskSeconds();
  const frames = (await page.evaluate(() => window.zentarow.frames.count)) - framesBefore;
  const own = await page.evaluate(() => {
    const costs = window.zentarow.frames.costs.slice(-300).sort((a, b) => a - b);
    return { median: costs[Math.floor(costs.length / 2)], p95: costs[Math.floor(costs.length * 0.95)] };
  });
  report('play frame', ((after - before) * 1000) / frames, 'ms', budgets.frameMs);
  console.log(`     (the game's own frame code: median ${own.median.toFixed(2)} ms, 95th percentile ` +
    `${own.p95.toFixed(2)} ms, over ${frames} frames)`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
