// The checks in the browser for browser_page.sh: node browser_page.js URL WORK SHOTS. Prints
// each failure and exits with 1 when any check failed.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [base, work, shots] = process.argv.slice(2);
const kSea = [51, 255, 204];  // the default sea colour
let failed = 0;
function check(name, ok, detail) {
  if (ok) return;
  failed += 1;
  console.log('FAILED: ' + name + (detail === undefined ? '' : ': ' + JSON.stringify(detail)));
}

// The canvas in numbers: a hash of its pixels, the commonest colour above the floor (what shows
// behind the sprites) and the share of pixels there that have another colour.
function canvasSummary(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; i += 4) hash = Math.imul(hash ^ (data[i] | data[i + 1] << 8 | data[i + 2] << 16), 16777619);
    const counts = new Map();
    const upper = Math.floor(canvas.height * 0.7) * canvas.width * 4;
    for (let i = 0; i < upper; i += 4) {
      const key = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let commonest = 0, most = 0;
    for (const [key, n] of counts) if (n > most) [commonest, most] = [key, n];
    return {
      width: canvas.width, height: canvas.height, hash,
      commonest: [commonest >> 16, commonest >> 8 & 255, commonest & 255],
      others: 1 - most / (upper / 4),
    };
  });
}

// Pixels of the canvas that differ from a PNG file's.
function differingPixels(page, file) {
  const png = fs.readFileSync(file).toString('base64');
  return page.evaluate(async png => {
    const bytes = Uint8Array.from(atob(png), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.getElementById('screen');
    if (bitmap.width !== canvas.width || bitmap.height !== canvas.height)
      return 'sizes differ: ' + bitmap.width + 'x' + bitmap.height + ' and ' + canvas.width + 'x' + canvas.height;
    const other = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    other.drawImage(bitmap, 0, 0);
    const a = other.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const b = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differing;
    return differing;
  }, png);
}

const state = page => page.evaluate(() => window.Module && window.Module.marbeckState);
async function waitForState(page, wanted) {
  await page.waitForFunction(wanted => window.Module && window.Module.marbeckState === wanted, wanted,
    { timeout: 30000 }).catch(() => {});
  return state(page);
}
const overlayShown = page => page.evaluate(() => !document.getElementById('overlay').hidden);

(async () => {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(error.message));

  // A seeded scene on the virtual clock is the desktop build's headless run, pixel for pixel.
  await page.goto(base + '?seed=5&virtual=1&seconds=4');
  check('the virtual scene ends', await waitForState(page, 4) === 4);
  check('the virtual scene shows the desktop build\'s pixels', await differingPixels(page, path.join(work, 'seed5.png')) === 0,
    await differingPixels(page, path.join(work, 'seed5.png')));
  await page.screenshot({ path: path.join(shots, 'virtual_seed5.png') });
  const seeded = await canvasSummary(page);
  check('the seeded scene shows its sea and sprites', JSON.stringify(seeded.commonest) === JSON.stringify(kSea) &&
        seeded.others > 0.01, seeded);

  // The live scene: frames change, the sea and the sprites show.
  await page.goto(base);
  check('the scene runs', await waitForState(page, 1) === 1);
  await page.waitForTimeout(1500);
  const first = await canvasSummary(page);
  await page.waitForTimeout(700);
  const second = await canvasSummary(page);
  await page.screenshot({ path: path.join(shots, 'scene.png') });
  check('the canvas fills the page', first.width === 800 && first.height === 600, first);
  check('frames change', first.hash !== second.hash);
  check('the sea has its colour', JSON.stringify(second.commonest) === JSON.stringify(kSea), second.commonest);
  // Any sprite on the screen is some hundreds of pixels (the seeded picture above has more).
  check('sprites show over the sea', second.others > 0.001, second.others);
  check('no overlay while the scene runs', !(await overlayShown(page)));

  // Resizing the window resizes the scene, as a display's change of size does.
  await page.setViewportSize({ width: 640, height: 480 });
  await page.waitForFunction(() => document.getElementById('screen').width === 640, null, { timeout: 10000 }).catch(() => {});
  await page.waitForTimeout(300);
  const resized = await canvasSummary(page);
  check('the scene follows the window\'s size', resized.width === 640 && resized.height === 480 &&
        JSON.stringify(resized.commonest) === JSON.stringify(kSea), resized);
  await page.setViewportSize({ width: 800, height: 600 });

  // A key ends the scene as it ends the saver; the overlay offers the choices.
  await page.keyboard.press('a');
  await page.waitForFunction(() => !document.getElementById('overlay').hidden, null, { timeout: 10000 }).catch(() => {});
  check('a key ends the scene and shows the overlay', await overlayShown(page) && await state(page) === 0);
  check('the overlay says the page locks nothing',
        /locks nothing/.test(await page.evaluate(() => document.getElementById('overlay').textContent)));
  await page.screenshot({ path: path.join(shots, 'overlay.png') });
  await page.click('#again');
  check('"Watch again" starts the scene again', await waitForState(page, 1) === 1 && !(await overlayShown(page)));
  await page.mouse.move(100, 100);
  await page.mouse.move(160, 140);
  await page.waitForFunction(() => !document.getElementById('overlay').hidden, null, { timeout: 10000 }).catch(() => {});
  check('a mouse move ends the scene', await overlayShown(page));

  // Settings: the configuration dialog on the canvas; Bubbles 12 and OK. The key that ended the
  // scene before it types nothing into the dialog.
  await page.click('#again');
  await waitForState(page, 1);
  await page.keyboard.press('x');
  await page.waitForFunction(() => !document.getElementById('overlay').hidden, null, { timeout: 10000 }).catch(() => {});
  await page.click('#settings');
  check('"Settings" opens the dialog', await waitForState(page, 2) === 2);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, 'settings.png') });
  await page.keyboard.press('Alt+b');
  await page.keyboard.press('End');
  for (let i = 0; i < 6; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('12');
  await page.keyboard.press('Enter');
  check('OK starts the scene again', await waitForState(page, 1) === 1);
  const stored = await page.evaluate(() => Object.keys(localStorage).map(k => localStorage.getItem(k)).join('\n'));
  check('OK keeps Bubbles in the browser\'s storage', /^Bubbles=12\r?$/m.test(stored), stored);
  // The next visit's scene has the saved bubbles: the desktop build's picture with --bubbles 12.
  await page.goto(base + '?seed=5&virtual=1&seconds=4');
  await waitForState(page, 4);
  check('the next scene has the saved Bubbles', await differingPixels(page, path.join(work, 'seed5_bubbles12.png')) === 0);

  // A bad value in the URL is told with its range, and nothing is kept from the URL.
  await page.goto(base + '?bubbles=99999');
  await page.waitForFunction(() => !document.getElementById('problem').hidden, null, { timeout: 10000 }).catch(() => {});
  const problem = await page.evaluate(() => document.getElementById('problem').hidden ? '' : document.getElementById('problem').textContent);
  check('a bad URL value is told with its range', /bubbles/.test(problem) && /from \d+ to \d+/.test(problem), problem);
  await page.goto(base + '?bubbles=30');
  await waitForState(page, 1);
  const after = await page.evaluate(() => Object.keys(localStorage).map(k => localStorage.getItem(k)).join('\n'));
  check('nothing is kept from the URL', after === stored, after);

  // Sounds: none before the user's first gesture, then through Web Audio; none with Sound off.
  for (const [query, heard] of [['?blowfish=10&swordfish=10&hunters=10&prey=20', true],
                                ['?blowfish=10&swordfish=10&hunters=10&prey=20&no-sound', false]]) {
    const listening = await browser.newPage({ viewport: { width: 800, height: 600 } });
    listening.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
    await listening.addInitScript(() => {
      window.soundsStarted = 0;
      const create = AudioContext.prototype.createBufferSource;
      AudioContext.prototype.createBufferSource = function () { ++window.soundsStarted; return create.call(this); };
    });
    await listening.goto(base + query);
    await waitForState(listening, 1);
    await listening.waitForTimeout(3000);
    check('no sound before a gesture' + query, await listening.evaluate(() => !window.Module.marbeckAudio && window.soundsStarted === 0));
    await listening.keyboard.press('a');
    await listening.click('#again');
    await waitForState(listening, 1);
    await listening.waitForFunction(() => window.soundsStarted > 0, null, { timeout: 8000 }).catch(() => {});
    const started = await listening.evaluate(() => window.soundsStarted);
    check((heard ? 'sounds play after the first gesture' : 'no sound with Sound off') + query, heard ? started > 0 : started === 0, started);
    await listening.close();
  }

  // On a high-density screen the canvas has the device's pixels.
  const dense = await browser.newPage({ viewport: { width: 400, height: 300 }, deviceScaleFactor: 2 });
  dense.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  await dense.goto(base);
  await waitForState(dense, 1);
  const size = await dense.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
  check('the canvas has the device\'s pixels', size[0] === 800 && size[1] === 600, size);

  // A browser that refuses its storage: one line says so, and the scene runs with the defaults.
  const refusing = await browser.newContext({ viewport: { width: 800, height: 600 } });
  await refusing.addInitScript(() => Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('The storage is off', 'SecurityError'); },
  }));
  const locked = await refusing.newPage();
  await locked.goto(base);
  check('a refused storage still shows the scene', await waitForState(locked, 1) === 1);
  const told = await locked.evaluate(() => document.getElementById('problem').hidden ? '' : document.getElementById('problem').textContent);
  check('a refused storage is told in one line', /refuses its storage/.test(told) && /defaults/.test(told), told);

  check('the console shows no error', errors.length === 0, errors);
  await browser.close();
  process.exit(failed === 0 ? 0 : 1);
})().catch(error => {
  console.log('FAILED: ' + error.stack);
  process.exit(1);
});
