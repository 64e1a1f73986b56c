// Where a frame of automatic play spends the page's main thread under CPU throttling: the
// functions with the most time of their own over ten seconds of play, as the DevTools protocol's
// sampling profiler sees them. ZT_CPU_RATE sets the throttling (default 4, a mid-range phone);
// ZT_WEB_DIR profiles another build (one linked with --profiling-funcs names the game's own
// functions).
import { serve, launch, waitFrames, profile } from './browser.mjs';

const rate = Number(process.env.ZT_CPU_RATE || 4);
const server = await serve(process.env.ZT_WEB_DIR || undefined);
const browser = await launch();
try {
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const cdp = await browser.context.newCDPSession(page);
  await page.goto(server.url + '?mode=time&auto&seed=7');
  await page.waitForFunction(() => window.zentarow && window.zentarow.frames.count > 0, null,
    { timeout: 30000 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await waitFrames(page, 100, 60000);
  const { top: hot, scripts } = await profile(cdp, () => new Promise((resolve) => setTimeout(resolve, 10000)),
    { interval: 100, top: Number(process.env.ZT_TOP || 30) });
  console.log(`cpu ${rate}x, time of its own per script:`);
  for (const { name, ms, share } of scripts) {
    console.log(`${(100 * share).toFixed(1).padStart(6)} % ${ms.toFixed(0).padStart(7)} ms  ${name}`);
  }
  console.log('the functions with the most time of their own:');
  for (const { name, ms, share } of hot) {
    console.log(`${(100 * share).toFixed(1).padStart(6)} % ${ms.toFixed(0).padStart(7)} ms  ${name}`);
  }
} finally {
  await browser.close();
  server.stop();
}
process.exit(0);
