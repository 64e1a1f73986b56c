// The system's Chromium as a process of our own, reached over the DevTools protocol: for the
// tests that end the browser as a crash or a player swiping it away does (a kill, with no
// chance to save), then start it again on the same profile. browser.mjs's persistent context
// closes Chromium politely and cannot be killed.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { phone } from './browser.mjs';

// Starts Chromium on the profile folder; resolves to { browser, context, page, kill }.
export function startChromium(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const child = spawn(process.env.ZT_CHROMIUM || '/usr/bin/chromium', args,
    { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const killGroup = () => { try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* gone */ } };
  process.on('exit', killGroup);
  return new Promise((resolve, reject) => {
    let said = '';
    let connected = false;
    child.on('error', reject);
    child.stderr.on('data', async (chunk) => {
      if (connected) return;
      said += chunk.toString();
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (!found) return;
      connected = true;
      try {
        const browser = await chromium.connectOverCDP(found[1]);
        const context = browser.contexts()[0];
        const page = context.pages()[0] || (await context.newPage());
        // A phone's screen and touch, as browser.mjs's context has them.
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setDeviceMetricsOverride', { width: phone.width,
          height: phone.height, deviceScaleFactor: phone.deviceScaleFactor, mobile: true });
        await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
        const kill = () => new Promise((done) => {
          child.once('exit', () => done());
          killGroup();
        });
        resolve({ browser, context, page, kill });
      } catch (e) {
        killGroup();
        reject(e);
      }
    });
  });
}
