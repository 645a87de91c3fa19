// The page in headless Chromium as a phone (390x844 CSS pixels, pixel ratio 3, touch), driven
// by touch like a player, read back through the game's trace lines on the console:
//   node browser.js URL SHOTS_DIR SAVE_TOOL
// 1. A fresh page shows the menu; a tap takes the consent notice away, a tap on Play starts a
//    run and a drag to the right moves the runner sideways. Frames are counted with the
//    browser's frame callback during the run; the menu and the run are captured as PNGs.
// 2. Reloaded with the bot (?autoplay=1), a level is played to its results; the game quits,
//    saves, and the data folder is written back to the browser storage: the files the level
//    changed, and no other. A file written again with the time of the version the storage
//    holds (a rewrite within its millisecond) reaches the storage all the same.
// 3. Reloaded once more, the menu names the level reached and the saved wallet is the same.
//    The notice is not asked again; Privacy asks it again. A shop video's coins survive a
//    pagehide and a reload; a storage that refuses a write is reported as a failed save. A lost
//    GL context shows a message and, restored, the game again. Reloaded offline (the service
//    worker keeps the files), the menu comes back all the same. The same finger travel steers
//    as far at pixel ratios 1 and 3. After the Japanese menu (4): no WebGL 2, a failed .wasm
//    and a failed .data download, each in a fresh profile, show their message in German.
// The first visit's bytes are counted (under 1.2 MB, the files compressed); the canvas fills
// 390x844 and 412x915 portrait screens with its buffer at ratio 2 at most, and a phone held
// sideways is asked to turn.
// SAVE_TOOL is the desktop build's endzone-save, which reads the save files back to JSON.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [url, shots, saveTool] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const fail = (why) => { throw new Error(why); };

// The trace lines of the page's current load, and the game's other console lines for a report.
let trace = [];
let log = [];
function listen(page) {
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"event"')) trace.push(JSON.parse(text));
    else log.push(text);
  });
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
}
async function load(page, query) {
  trace = [];
  log = [];
  const began = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  return began;
}
// Waits for a trace event matching pred, after the first `from` events.
async function until(what, seconds, pred, from = 0) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50)) {
    const hit = trace.slice(from).find(pred);
    if (hit) return hit;
  }
  fail(`${what}: not within ${seconds} s\n--- log\n${log.slice(-15).join('\n')}`);
}
const shown = (screen) => (e) => e.event === 'screen_shown' && e.screen === screen;

// Positions in the picture's 1080x1920 reference units, as page (CSS) pixels. The canvas fills
// the viewport and the picture fills it (a phone from 9:16 to 9:21), scaled by its width: a
// taller picture has more units, and the menu's lower half (the consent notice, Play) is
// anchored to the bottom, so a v below the middle counts from the bottom.
async function picture(page) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  const s = r.w / 1080;
  // On a picture taller than 9:16 the UI keeps to the edges it is anchored to: what lies in the
  // lower half of the reference from the bottom, a centred panel's parts from the middle.
  return (u, v, centred = false) => ({
    x: r.x + u * s,
    y: centred ? r.y + r.h / 2 + (v - 960) * s : v > 960 ? r.y + r.h - (1920 - v) * s : r.y + v * s,
  });
}

// The game's cap on the drawing buffer's pixels per CSS pixel: 2, 1.5 or 1 by its quality,
// which the frame-rate probe lowers on a slow machine.
const pixelCap = (page) => page.evaluate(() => Module.ezPixelCap);
// The drawing buffer of a width x height CSS-pixel canvas at the device's ratio under the cap.
async function cappedIs(page, width, height, ratio) {
  const cap = await pixelCap(page);
  if (![2, 1.5, 1].includes(cap)) fail(`the pixel cap is ${cap}`);
  const r = Math.min(ratio, cap);
  await canvasIs(page, Math.floor(width * r), Math.floor(height * r));
  return `${Math.floor(width * r)}x${Math.floor(height * r)} (cap ${cap})`;
}

// Waits for the canvas's drawing buffer to take a size (the game resizes it on the page's
// resize event), within a few pixels of rounding.
async function canvasIs(page, w, h) {
  let size;
  for (const end = Date.now() + 5000; Date.now() < end; await sleep(50)) {
    size = await page.evaluate(() => ({ w: canvas.width, h: canvas.height }));
    if (Math.abs(size.w - w) <= 3 && Math.abs(size.h - h) <= 3) return;
  }
  fail(`the canvas is ${size.w}x${size.h}, not ${w}x${h}`);
}

// The canvas covers the whole viewport, its drawing buffer at the capped pixel ratio, and the
// picture reaches its top and bottom rows: no black band (the game's bars are pure black).
async function fillsTheScreen(page, width, height, ratio, name) {
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
  const buffer = await cappedIs(page, width, height, ratio);
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  if (box.x !== 0 || box.y !== 0 || box.w !== width || box.h !== height)
    fail(`at ${width}x${height} the canvas is ${box.w}x${box.h} at ${box.x},${box.y}`);
  await sleep(500);
  const file = path.join(shots, name + '.png');
  await page.screenshot({ path: file });
  const bands = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    // The share of near-black pixels in the top and bottom 3 % of the rows.
    const dark = (y0, rows) => {
      const px = g.getImageData(0, y0, c.width, rows).data;
      let n = 0;
      for (let i = 0; i < px.length; i += 4) if (px[i] + px[i + 1] + px[i + 2] < 24) ++n;
      return n / (px.length / 4);
    };
    const rows = Math.ceil(c.height * 0.03);
    return { top: dark(0, rows), bottom: dark(c.height - rows, rows) };
  }, fs.readFileSync(file).toString('base64'));
  if (bands.top > 0.95 || bands.bottom > 0.95)
    fail(`at ${width}x${height} a black band: ${(bands.top * 100).toFixed(0)}% of the top rows, ${(bands.bottom * 100).toFixed(0)}% of the bottom rows`);
  return { buffer };
}

// A PNG of the page, checked not blank: many distinct colours, none covering nearly all of it.
async function shot(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({ path: file });
  const stats = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 195;
    c.height = 422;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { colours: counts.size, top: Math.max(...counts.values()) / (px.length / 4) };
  }, fs.readFileSync(file).toString('base64'));
  if (stats.colours < 40 || stats.top > 0.9)
    fail(`${name}.png looks blank: ${stats.colours} colours, the commonest covers ${(stats.top * 100).toFixed(0)}%`);
  return stats;
}

// The save file of the page's data folder, read back to JSON by the desktop's save tool.
async function savedGame(page) {
  const bytes = await page.evaluate(() => Array.from(Module.FS.readFile('/data/data.dat')));
  const file = path.join(shots, 'data.dat');
  fs.writeFileSync(file, Buffer.from(bytes));
  return JSON.parse(execFileSync(saveTool, ['dump', file], { encoding: 'utf8' }));
}
// Waits until the browser storage has taken every write-back asked for so far.
async function stored(page) {
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(50)) {
    const s = await page.evaluate(() => window.ezStorage);
    if (s.failed) fail('the browser storage refused the save');
    if (s.stored > 0 && !s.busy) return;
  }
  fail('the save never reached the browser storage');
}

// The files of the page's data folder, each by a hash of its bytes; and from here on the keys
// the page writes to and deletes from the browser storage (ezWrites).
async function watchStorage(page) {
  for (const end = Date.now() + 10000; (await page.evaluate(() => window.ezStorage.busy)); await sleep(50))
    if (Date.now() > end) fail('the browser storage stayed busy');
  return page.evaluate(() => {
    window.ezFiles = () => {
      const FS = Module.FS, files = {};
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const p = dir + '/' + name;
          if (FS.isDir(FS.stat(p).mode)) {
            files[p] = 'folder';
            walk(p);
            continue;
          }
          let h = 2166136261;
          for (const b of FS.readFile(p)) h = Math.imul(h ^ b, 16777619) >>> 0;
          files[p] = h;
        }
      };
      walk('/data');
      return files;
    };
    const writes = window.ezWrites = { put: [], deleted: [] };
    if (!window.ezPutReal) {
      window.ezPutReal = IDBObjectStore.prototype.put;
      window.ezDeleteReal = IDBObjectStore.prototype.delete;
      IDBObjectStore.prototype.put = function (value, key) { ezWrites.put.push(key); return ezPutReal.call(this, value, key); };
      IDBObjectStore.prototype.delete = function (key) { ezWrites.deleted.push(key); return ezDeleteReal.call(this, key); };
    }
    return window.ezFiles();
  });
}

// The files that differ between two listings of the data folder, new ones included.
function changedFiles(before, after) {
  return Object.keys(after).filter((p) => before[p] !== after[p]).sort();
}

// A file written again with the modification time of the version the storage holds (as a
// rewrite within the same millisecond has) still reaches the storage. The file stays, for the
// level's saves to leave alone.
async function sameMillisecond(page) {
  const held = await page.evaluate(async () => {
    const FS = Module.FS;
    const write = (text, time) => {
      FS.writeFile('/data/probe.tmp', text);
      if (time) FS.utime('/data/probe.tmp', time, time);
      FS.rename('/data/probe.tmp', '/data/probe');
    };
    const settled = async () => {
      await new Promise((r) => setTimeout(r, 0));
      while (window.ezStorage.busy) await new Promise((r) => setTimeout(r, 20));
    };
    write('first');
    await settled();
    write('second', FS.stat('/data/probe').mtime.getTime());
    await settled();
    const db = await new Promise((ok, no) => { const r = indexedDB.open('/data'); r.onsuccess = () => ok(r.result); r.onerror = no; });
    const entry = await new Promise((ok, no) => {
      const r = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/probe');
      r.onsuccess = () => ok(r.result);
      r.onerror = no;
    });
    db.close();
    return entry ? new TextDecoder().decode(entry.contents) : null;
  });
  if (held !== 'second') fail(`a file written again within its millisecond left ${JSON.stringify(held)} in the storage`);
}

// The notice about data is asked once: this load's menu (after one where OK was tapped) does
// not ask; Privacy in the settings asks again, and its other answer is taken.
async function consentOnce(page) {
  await until('the menu offering Play', 60, shown('Play'));
  await sleep(1500);
  if (log.some((l) => l.includes('services: consent banner shown'))) fail('the notice was asked again after its answer');
  if (!log.some((l) => l.includes('services: consent banner not needed'))) fail('the services never heard of the kept answer');
  const at = await picture(page);
  await page.touchscreen.tap(at(110, 120).x, at(110, 120).y);  // the gear, top left
  await until('the settings', 10, shown('Settings'));
  await sleep(800);
  await page.touchscreen.tap(at(540, 1500, true).x, at(540, 1500, true).y);  // Privacy, on the centred panel
  for (const end = Date.now() + 5000; !log.some((l) => l.includes('services: consent settings shown')); await sleep(50))
    if (Date.now() > end) fail('Privacy did not show the notice');
  await sleep(300);
  await page.screenshot({ path: path.join(shots, 'web_privacy.png') });
  await page.touchscreen.tap(at(210, 1650).x, at(210, 1650).y);  // "No, thanks"
  for (const end = Date.now() + 5000; !log.some((l) => l.includes('services: consent refused')); await sleep(50))
    if (Date.now() > end) fail('the notice shown by Privacy did not take its answer');
  await stored(page);
}

// Coins a shop video pays on the menu reach the storage when the page goes (pagehide), and a
// reload has them. Then a storage that refuses the write is reported as a failed save.
async function menuCoinsKept(page, figures) {
  const opened = await load(page, '?trace=1&ads=watch');
  await until('the menu offering Play', 60, shown('Play'));
  await sleep(Math.max(0, 6000 - (Date.now() - opened)));  // no video in the scene's first 5 s
  const at = await picture(page);
  await page.touchscreen.tap(at(970, 360).x, at(970, 360).y);  // Shop, top right
  await until('the shop', 10, shown('Shop'));
  await sleep(800);
  const from = trace.length;
  await page.touchscreen.tap(at(540, 750, true).x, at(540, 750, true).y);  // the free coins' Get, on the centred panel
  const paid = await until('the video\'s coins', 20, (e) => e.event === 'wallet' && e.coins > 0, from);
  const mark = trace.length;
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await until('the save when the page goes', 15, (e) => e.event === 'saved' && e.ok, mark);
  await load(page, '?trace=1');
  await until('the menu after the reload', 60, (e) => e.event === 'menu_shown');
  const kept = await savedGame(page);
  if (kept.coins !== paid.coins_total) fail(`the menu's coins were ${paid.coins_total} and after the reload ${kept.coins}`);
  figures.menuCoins = kept.coins;

  // The storage refuses (full, as a full disk would): the save says so.
  await page.evaluate(() => {
    window.ezPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
  const refusedAt = trace.length;
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  const refused = await until('the refused save reported', 15, (e) => e.event === 'saved', refusedAt);
  if (refused.ok) fail('a save the storage refused was reported as saved ok');
  await page.evaluate(() => { IDBObjectStore.prototype.put = ezPut; });
}

// A lost drawing context says so and, given back, shows the game again.
async function contextLoss(page) {
  await page.evaluate(() => { window.ezLose = canvas.getContext('webgl2').getExtension('WEBGL_lose_context'); ezLose.loseContext(); });
  for (const end = Date.now() + 5000; (await page.evaluate(() => ezProblem)) !== 'web_context_lost'; await sleep(50))
    if (Date.now() > end) fail('a lost context showed no message');
  await page.screenshot({ path: path.join(shots, 'web_context_lost.png') });
  await page.evaluate(() => ezLose.restoreContext());
  for (const end = Date.now() + 5000; (await page.evaluate(() => ezProblem)) !== ''; await sleep(50))
    if (Date.now() > end) fail('the context never came back');
  await sleep(1000);
  await shot(page, 'web_context_restored');
}

// The same finger travel in CSS pixels steers the runner as far at pixel ratios 1 and 3. Each
// drag is measured early in a run of its own, before the lane's defenders come; a hit (a
// tackle, a heart lost, a fall, the run's end) moves the runner by itself, so a measurement one
// disturbed is taken again in a fresh load, up to three times.
async function steeringByTravel(page, figures) {
  const moved = {};
  for (const ratio of [1, 3]) {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    for (const [cssPixels, direction] of [[4, 1], [8, -1]]) {
      let travel = null;
      for (let attempt = 1; (travel = await steerOnce(page, cssPixels, direction)) === null; ++attempt)
        if (attempt === 3) fail(`every ${cssPixels} px steering measurement at ratio ${ratio} was disturbed by a hit`);
      moved[`${cssPixels}px@${ratio}`] = travel;
    }
  }
  for (const px of [4, 8]) {
    const a = moved[`${px}px@1`], b = moved[`${px}px@3`];
    if (!(a > 0.3) || Math.abs(a - b) > 0.2 * a)
      fail(`a ${px} px drag moved the runner ${a} at ratio 1 and ${b} at ratio 3 (all: ${JSON.stringify(moved)})`);
  }
  figures.steering = moved;
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}

// How far one drag moved the runner in a fresh run; null when a hit came during it.
async function steerOnce(page, cssPixels, direction) {
  const hit = (e) => ['heart_lost', 'tackled', 'fell', 'run_finished'].includes(e.event);
  await load(page, '?trace=1&seed=5');
  await until('the menu offering Play', 60, shown('Play'));
  await sleep(1500);
  const at = await picture(page);
  await page.touchscreen.tap(at(540, 1620).x, at(540, 1620).y);
  await until('a run', 10, (e) => e.event === 'run_began');
  // A sample of the runner that is newer than this moment (they come every 0.5 s of game time),
  // or the hit that spoilt the measurement.
  const nextX = async () => {
    const e = await until('a runner sample', 20, (e) => e.event === 'runner' || hit(e), trace.length);
    return hit(e) ? null : e.x;
  };
  const from = trace.length;
  const before = await nextX();
  if (before === null) return null;
  const start = at(540, 1150);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let step = 1; step <= 6; ++step) {
    await page.touchscreen.touchMove(start.x + (direction * cssPixels * step) / 6, start.y);
    await sleep(50);
  }
  await sleep(700);  // held still: the steering dies away before the finger lifts, at any frame rate
  await page.touchscreen.touchEnd();
  await sleep(1000);
  const after = (await nextX()) === null ? null : await nextX();
  if (after === null || trace.slice(from).some(hit)) return null;
  return Math.abs(after - before);
}

// Failures before the game runs, each in a fresh profile: no WebGL 2 (a message, nothing
// downloaded), a failed download of the code or the content (a message and a retry that,
// with the network back, starts the game). The player's language is asked for by ?lang=.
async function startFailures(browser) {
  const de = JSON.parse(fs.readFileSync(path.join(__dirname, '../../content/i18n/de.json'), 'utf8'));
  const cases = [
    { name: 'web_no_webgl', term: 'web_no_webgl', retry: false, block: null },
    { name: 'web_no_wasm', term: 'web_download_failed', retry: true, block: '.wasm' },
    { name: 'web_no_data', term: 'web_download_failed', retry: true, block: '.data' },
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    listen(page);
    if (!c.block) {
      await page.evaluateOnNewDocument(() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) { return type === 'webgl2' ? null : get.call(this, type, ...rest); };
      });
    }
    let blocking = true;
    await page.setRequestInterception(true);
    page.on('request', (r) => (blocking && c.block && r.url().split('?')[0].endsWith(c.block) ? r.abort() : r.continue()));
    await load(page, '?trace=1&lang=de');
    let state;
    for (const end = Date.now() + 20000; Date.now() < end; await sleep(100)) {
      state = await page.evaluate(() => ({ term: ezProblem, text: document.querySelector('#problem .text').textContent,
        retry: getComputedStyle(document.querySelector('#problem button')).display !== 'none' }));
      if (state.term) break;
    }
    if (state.term !== c.term) fail(`${c.name}: the page shows ${JSON.stringify(state.term)}, not ${c.term}`);
    if (state.text !== de[c.term]) fail(`${c.name}: the message is not the German table's: ${state.text}`);
    if (state.retry !== c.retry) fail(`${c.name}: a retry button ${state.retry ? 'where none helps' : 'is missing'}`);
    await page.screenshot({ path: path.join(shots, c.name + '.png') });
    if (c.retry) {
      blocking = false;
      trace = [];
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#problem button')]);
      await until(`${c.name}: the menu after the retry`, 60, shown('Play'));
    }
    await context.close();
  }
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'ez-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
  });
  const figures = {};
  const began = Date.now();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    listen(page);

    // 1. A player's first visit: the bytes it takes from the network, as the browser counts
    // them (compressed), reported and bounded.
    const network = await page.target().createCDPSession();
    await network.send('Network.enable');
    let received = 0;
    network.on('Network.loadingFinished', (e) => { received += e.encodedDataLength; });
    const opened = await load(page, '?trace=1');
    await until('the menu offering Play', 60, shown('Play'));
    figures.menuSeconds = (Date.now() - opened) / 1000;
    await sleep(500);
    figures.firstVisitBytes = received;
    if (!(received > 1e5 && received < 1.2e6)) fail(`the first visit took ${received} bytes, not under 1.2 MB`);
    await network.detach();
    // 390 CSS pixels wide at ratio 3: a fresh page's drawing buffer is held to ratio 2.
    if ((await pixelCap(page)) !== 2) fail(`a fresh page caps the pixel ratio at ${await pixelCap(page)}, not 2`);
    await canvasIs(page, 780, 1688);
    if (await page.evaluate(() => document.scrollingElement.scrollHeight > innerHeight)) fail('the page scrolls');
    await sleep(1500);  // the menu's show animation
    const soundState = () => page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
    const silent = await soundState();
    if (silent !== 'suspended') fail(`before any tap the audio context is ${silent}, not suspended`);
    let at = await picture(page);
    // The consent notice's OK (300x120 units, centred 270 above the bottom middle).
    await page.touchscreen.tap(at(540, 1650).x, at(540, 1650).y);
    await sleep(700);
    figures.menuShot = await shot(page, 'menu');
    const audio = await soundState();
    if (audio !== 'running') fail(`the first tap did not resume the sound (audio context ${audio})`);

    // Play (560x200 units centred 300 above the bottom middle), by touch.
    await page.touchscreen.tap(at(540, 1620).x, at(540, 1620).y);
    await until('a tap on Play starting a run', 10, (e) => e.event === 'run_began');
    await sleep(1000);
    figures.runShot = await shot(page, 'run');

    // Another tab in front hides the page: no frames, so no runner samples, and no sound;
    // back in front, both go on.
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(300);
    if (!(await page.evaluate(() => document.hidden))) fail('the page did not go hidden behind another tab');
    const hiddenAt = trace.length;
    await sleep(2000);
    const hiddenSound = await soundState();
    const samplesHidden = trace.slice(hiddenAt).filter((e) => e.event === 'runner').length;
    if (samplesHidden > 1) fail(`the hidden page went on running: ${samplesHidden} runner samples`);
    if (hiddenSound !== 'suspended') fail(`the hidden page kept its sound ${hiddenSound}`);
    await page.bringToFront();
    await other.close();
    await until('the run going on after the page is shown again', 10, (e) => e.event === 'runner', trace.length);
    const shownSound = await soundState();
    if (shownSound !== 'running') fail(`the sound did not come back with the page (${shownSound})`);

    // The browser's frame callback, counted over three seconds of the run.
    figures.fps = await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const start = performance.now();
      const tick = (t) => { ++n; if (t - start < 3000) requestAnimationFrame(tick); else done((n * 1000) / (t - start)); };
      requestAnimationFrame(tick);
    }));

    // A drag to the right across the middle of the picture.
    const before = trace.filter((e) => e.event === 'runner').length;
    at = await picture(page);
    const from = at(400, 1150);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 15; ++step) {
      const p = at(400 + step * 20, 1150);
      await page.touchscreen.touchMove(p.x, p.y);
      await sleep(30);
    }
    await page.touchscreen.touchEnd();
    await sleep(1500);
    const xs = trace.filter((e) => e.event === 'runner').map((e) => e.x);
    if (before === 0 || xs.length <= before) fail('no runner samples around the drag');
    if (xs.slice(0, before).some((x) => Math.abs(x) > 0.2)) fail(`the runner left the middle before the drag: ${xs.slice(0, before)}`);
    figures.dragX = Math.max(...xs.slice(before));
    if (!(figures.dragX > 1.0)) fail(`the drag did not move the runner right (max x ${figures.dragX})`);

    // The phone turned: the canvas keeps the screen (the picture 9:16 in it) and the player is
    // asked to turn the phone upright; upright again, the hint goes.
    const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await cappedIs(page, 844, 390, 3);
    if (!(await turnShown())) fail('a phone held sideways is not asked to turn');
    await shot(page, 'web_turn');
    // Tall phones of 19.5:9 and 20:9 fill the screen.
    figures.tall = [await fillsTheScreen(page, 412, 915, 2.625, 'web_412x915'),
                    await fillsTheScreen(page, 390, 844, 3, 'web_390x844')].map((f) => f.buffer).join(', ');
    if (await turnShown()) fail('the hint to turn the phone stays upright');

    // 2. The bot plays a level to its results; quitting saves. The level's saves write back
    // the files they changed and no other.
    await load(page, '?trace=1&autoplay=1');
    await until('the bot starting a run', 60, (e) => e.event === 'run_began');
    await sameMillisecond(page);
    const filesBefore = await watchStorage(page);
    const advanced = await until('the bot finishing a level', 180, (e) => e.event === 'level_advanced');
    await until('the results', 30, (e) => e.event === 'results');
    await until('the results shown', 30, shown('GameResults'));
    const lastSave = trace.length;
    await until('the save on quitting', 60, (e) => e.event === 'saved' && e.ok, lastSave);
    await stored(page);
    const filesAfter = await page.evaluate(() => window.ezFiles());
    const writes = await page.evaluate(() => window.ezWrites);
    const wrote = [...new Set(writes.put)].sort();
    const changedByLevel = changedFiles(filesBefore, filesAfter);
    if (wrote.join() !== changedByLevel.join())
      fail(`the level's saves wrote back ${wrote.join(', ')}; the files it changed are ${changedByLevel.join(', ')}`);
    const gone = writes.deleted.filter((p) => p in filesAfter);
    if (gone.length) fail(`the write-backs deleted files that are there: ${gone.join(', ')}`);
    if (wrote.includes('/data/probe')) fail('the level\'s saves wrote back a file they did not change');
    figures.writeBack = `${writes.put.length} puts for ${changedByLevel.length} changed of ${Object.keys(filesAfter).length} files`;
    const kept = await savedGame(page);
    if (kept.cur_lvl_number !== advanced.level) fail(`the save names level ${kept.cur_lvl_number}, not ${advanced.level}`);
    if (!(kept.coins > 0)) fail(`a won level left ${kept.coins} coins in the wallet`);

    // 3. A reload continues: the level reached, and the wallet as it was.
    await load(page, '?trace=1');
    const menu = await until('the menu after the reload', 60, (e) => e.event === 'menu_shown');
    if (menu.level !== advanced.level) fail(`after the reload the menu is at level ${menu.level}, not ${advanced.level}`);
    await until('the save at the menu', 10, (e) => e.event === 'saved' && e.ok);
    const again = await savedGame(page);
    for (const key of ['coins', 'gems', 'keys', 'cur_lvl_number'])
      if (again[key] !== kept[key]) fail(`${key} was ${kept[key]} before the reload and is ${again[key]} after it`);
    figures.level = menu.level;
    figures.coins = again.coins;
    figures.gems = again.gems;
    await consentOnce(page);
    await menuCoinsKept(page, figures);
    await contextLoss(page);

    // Kept offline: with the service worker in place, a reload without the network reaches
    // the menu, the level and the wallet as they were.
    for (const end = Date.now() + 60000; ; await sleep(100)) {
      const kept = await page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        const state = (w) => (w ? w.state : 'none');
        return Object.assign({ installing: state(r && r.installing), active: state(r && r.active) }, window.ezKept);
      });
      if (kept.worker === 'ready') break;
      if (Date.now() > end) fail(`the service worker is not in place: ${JSON.stringify(kept)}`);
    }
    await page.setOfflineMode(true);
    await load(page, '?trace=1');
    const offline = await until('the menu after an offline reload', 60, (e) => e.event === 'menu_shown');
    if (offline.level !== advanced.level) fail(`offline the menu is at level ${offline.level}, not ${advanced.level}`);
    figures.persisted = await page.evaluate(() => window.ezKept.persisted);
    await page.setOfflineMode(false);

    // 4. In Japanese the menu draws its own glyphs, from the fallback font packed with the page.
    await load(page, '?trace=1&lang=ja');
    await until('the menu in Japanese', 60, (e) => e.event === 'menu_shown');
    const unfound = log.filter((l) => l.includes("draw as '?'"));
    if (unfound.length) fail(`the Japanese menu lacks glyphs: ${unfound.join(' / ')}`);
    await shot(page, 'web_menu_ja');
    await startFailures(browser);
    await steeringByTravel(page, figures);
    figures.seconds = (Date.now() - began) / 1000;
    console.log(JSON.stringify(figures));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web: FAILED: ' + e.message);
  process.exit(1);
});
