// The browser build in headless Chromium (tools/web_figures.sh runs it): when the first frame is
// drawn (the game's own log line, on the page's clock from navigation start), then the first
// lesson played by clicks and a drag, with the frame times of each screen and screenshots.
//   node figures.js URL OUTDIR [FIGHT_X,FIGHT_Y]
const { chromium } = require('playwright-core');
(async () => {
  const [url, out] = [process.argv[2], process.argv[3]];
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
  const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
  await page.addInitScript(() => {
    window.__zgLog = [];
    // The game's log reaches the page's console through both (its errors and warnings as warnings).
    for (const level of ['log', 'warn']) {
      const keep = console[level].bind(console);
      console[level] = (...a) => { window.__zgLog.push([performance.now(), a.join(' ')]); keep(...a); };
    }
  });
  page.on('console', m => { if (!m.text().includes('GL Driver')) console.log('  page: ' + m.text()); });
  page.on('pageerror', e => console.log('PAGE ERROR ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.__zgLog.some(l => l[1].includes('first frame drawn')), null, { timeout: 30000 });
  const first = await page.evaluate(() => window.__zgLog.find(l => l[1].includes('first frame drawn'))[0]);
  const nav = await page.evaluate(() => JSON.stringify(performance.getEntriesByType('navigation')[0].toJSON()));
  console.log(`first frame drawn ${first.toFixed(0)} ms after navigation start (domContentLoaded ${JSON.parse(nav).domContentLoadedEventEnd.toFixed(0)} ms)`);
  // Time inside the game's frame callback, and between callbacks.
  await page.evaluate(() => {
    window.__zgFrames = [];
    let t0 = 0;
    Module.preMainLoop = () => { t0 = performance.now(); };
    Module.postMainLoop = () => { window.__zgFrames.push([t0, performance.now() - t0]); };
  });
  const sample = async (label, ms) => {
    await page.evaluate(() => { window.__zgFrames = []; });
    await page.waitForTimeout(ms);
    const f = await page.evaluate(() => window.__zgFrames);
    const work = f.map(x => x[1]).sort((a, b) => a - b);
    const gaps = f.slice(1).map((x, i) => x[0] - f[i][0]);
    const mean = a => a.reduce((s, v) => s + v, 0) / Math.max(1, a.length);
    console.log(`${label}: ${f.length} frames in ${ms} ms; frame callback mean ${mean(work).toFixed(2)} ms, ` +
      `median ${work[Math.floor(work.length / 2)].toFixed(2)}, 95th ${work[Math.floor(work.length * 0.95)].toFixed(2)}; ` +
      `interval mean ${mean(gaps).toFixed(2)} ms`);
  };
  await page.waitForTimeout(4000);
  await page.screenshot({ path: `${out}/1-home.png` });
  await sample('home', 2000);
  await page.mouse.click(270, 740);
  await page.waitForTimeout(1000);
  await sample('runner', 3000);
  await page.screenshot({ path: `${out}/2-runner.png` });
  await page.waitForTimeout(15000);
  await page.screenshot({ path: `${out}/3-later.png` });
  await sample('board', 3000);
  await page.mouse.click(445, 840);
  await page.waitForTimeout(2500);
  await page.screenshot({ path: `${out}/4-bought.png` });
  await page.mouse.move(270, 410);
  await page.mouse.down();
  await page.mouse.move(270, 600, { steps: 15 });
  await page.mouse.up();
  await page.waitForTimeout(2500);
  await page.screenshot({ path: `${out}/4-dragged.png` });
  if (process.argv[4]) {
    const [x, y] = process.argv[4].split(',').map(Number);
    await page.mouse.click(x, y);
    await page.waitForTimeout(500);
    await sample('fight', 4000);
    await page.screenshot({ path: `${out}/5-fight.png` });
  }
  await browser.close();
})();
