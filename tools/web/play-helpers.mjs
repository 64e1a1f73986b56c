// What the browser tests do to play: open the page and wait for its frames, find a path on the
// board the probe reports, and trace it with a finger through the DevTools protocol.
import { waitFrames, phone } from './browser.mjs';

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.zentarow && window.zentarow.frames.count > 0, null,
    { timeout: 30000 });
  await waitFrames(page, 10);
}

export const probe = (page) => page.evaluate(() => window.zentarow.probe());

// Three or more touching cells of one kind (sideways or diagonally), found on the board.
export function findPath(cells) {
  const at = (r, c) => cells.find((cell) => cell.row === r && cell.col === c);
  for (const start of cells) {
    const walk = (pathSoFar) => {
      if (pathSoFar.length === 3) return pathSoFar;
      const last = pathSoFar[pathSoFar.length - 1];
      for (let dr = -1; dr <= 1; ++dr) {
        for (let dc = -1; dc <= 1; ++dc) {
          const next = at(last.row + dr, last.col + dc);
          if (next && next.type === start.type && !pathSoFar.includes(next)) {
            const found = walk([...pathSoFar, next]);
            if (found) return found;
          }
        }
      }
      return null;
    };
    const found = walk([start]);
    if (found) return found;
  }
  return null;
}

export async function traceWithFinger(cells, page) {
  const cdp = await page.context().newCDPSession(page);
  const point = (cell) => [{ x: cell.x / phone.deviceScaleFactor, y: cell.y / phone.deviceScaleFactor }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(cells[0]) });
  await waitFrames(page, 2);
  for (const cell of cells.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(cell) });
    await waitFrames(page, 2);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Traces a path and waits until the score has grown and the board has settled again.
export async function playMove(page) {
  const before = await probe(page);
  const cells = findPath(before.cells);
  if (!cells) throw new Error('the board has no path of three');
  await traceWithFinger(cells, page);
  await page.waitForFunction((s) => window.zentarow.probe().score > s, before.score,
    { timeout: 15000 });
  await waitFrames(page, 40);
}

// A tap of the finger on a point of the canvas (its pixels).
export async function tap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  const at = [{ x: x / phone.deviceScaleFactor, y: y / phone.deviceScaleFactor }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at });
  await waitFrames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Waits for the button of that name (a scene object's name) on screen, and taps it.
export async function tapButton(page, name) {
  await page.waitForFunction((n) => window.zentarow.probe().buttons.some((b) => b.name === n),
    name, { timeout: 20000, polling: 100 });
  await waitFrames(page, 15); // a window sliding in settles first
  const button = (await probe(page)).buttons.find((b) => b.name === name);
  await tap(page, button.x, button.y);
}
