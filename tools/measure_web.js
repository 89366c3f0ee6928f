// Measures the page in headless Chromium for tools/measure_web.sh: node measure_web.js URL SECONDS
// Prints the first frame's time after the start of the load, the main thread's busy share over
// SECONDS of scene at 1920 x 1080 (Chromium's own count of the time its tasks took), and its
// busy time while no animation frame comes, as in a hidden tab.
'use strict';
const { chromium } = require('playwright-core');

const [url, seconds] = [process.argv[2], Number(process.argv[3] || 30)];

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && window.Module.marbeckFirstPaint, null, { timeout: 30000 });
    firsts.push(await page.evaluate(() => window.Module.marbeckFirstPaint));
  }
  firsts.sort((a, b) => a - b);
  console.log('first frame after the start of the load: median ' + firsts[2].toFixed(0) + ' ms (' +
              firsts.map(t => t.toFixed(0)).join(', ') + ')');

  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  await page.waitForTimeout(2000);
  const frames = () => page.evaluate(() => new Promise(resolve => {
    let n = 0;
    const start = performance.now();
    const step = () => (performance.now() - start < 1000 ? (++n, requestAnimationFrame(step)) : resolve(n));
    requestAnimationFrame(step);
  }));
  const before = await task();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await task()) - before;
  const elapsed = (Date.now() - start) / 1000;
  const rate = await frames();
  console.log('main thread busy at 1920x1080 over ' + elapsed.toFixed(1) + ' s: ' + (100 * busy / elapsed).toFixed(1) +
              ' % (' + (1000 * busy / elapsed / rate).toFixed(2) + ' ms a frame at ' + rate + ' frames a second)');

  // A hidden tab gets no animation frames; headless Chromium keeps every page visible, so the
  // frames are withheld instead, as the browser withholds them.
  await page.evaluate(() => { window.requestAnimationFrame = () => 0; });
  await page.waitForTimeout(1000);
  const quiet = await task();
  await page.waitForTimeout(5000);
  console.log('main thread busy over 5 s without animation frames (a hidden tab): ' +
              (1000 * ((await task()) - quiet)).toFixed(1) + ' ms');
  await browser.close();
})().catch(error => {
  console.error(error);
  process.exit(1);
});
