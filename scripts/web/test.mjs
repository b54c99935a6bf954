// Plays the browser build in Debian's headless Chromium, through the DevTools protocol over a
// pipe (no driver library needed): the splash, level 1, a catch, a reload that finds the
// profile again, and a window without storage that plays on.
//   node scripts/web/test.mjs [FOLDER]   (default build/web; screenshots go to build/web-test)
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] || 'build/web');
const shots = resolve('build/web-test');
mkdirSync(shots, { recursive: true });
// The waits below are limits, not delays: each ends as soon as the page gets there, and they are
// wide so that a slow or busy machine (software rendering, two cores) passes as a fast one does.
const answerSeconds = 120;

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte.
class DevTools {
  constructor(browser) {
    this.toBrowser = browser.stdio[3];
    // Writing to a browser that is gone fails the pipe; the exit below says why.
    this.toBrowser.on('error', () => {});
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.gone = null;
    // A browser that dies fails what waits on it, rather than leaving the test hanging.
    browser.on('exit', (code, signal) => {
      this.gone = `chromium exited (${signal ?? 'status ' + code})`;
      for (const { fail, method } of this.waiting.values()) fail(new Error(method + ': ' + this.gone));
      this.waiting.clear();
    });
    let buffer = '';
    browser.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { done, fail, method } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) fail(new Error(method + ': ' + message.error.message));
          else done(message.result);
        } else {
          for (const listen of this.listeners) listen(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.gone) return Promise.reject(new Error(method + ': ' + this.gone));
    const id = this.nextId++;
    this.toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => {
      // A page busy loading may answer slowly, but never this slowly.
      const late = setTimeout(() => {
        this.waiting.delete(id);
        fail(new Error(`${method}: no answer from chromium in ${answerSeconds} s`));
      }, answerSeconds * 1000);
      const settle = (f) => (v) => { clearTimeout(late); f(v); };
      this.waiting.set(id, { done: settle(done), fail: settle(fail), method });
    });
  }
}

// One tab, with what its page prints kept.
class Tab {
  constructor(devtools, sessionId) {
    this.devtools = devtools;
    this.sessionId = sessionId;
    this.console = [];
    devtools.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (m.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + (m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text));
      }
    });
  }

  static async open(devtools, browserContextId = undefined) {
    const { targetId } = await devtools.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await devtools.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(devtools, sessionId);
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    await tab.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
    return tab;
  }

  send(method, params = {}) { return this.devtools.send(method, params, this.sessionId); }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(expression + ': ' + (r.exceptionDetails.exception?.description ?? r.exceptionDetails.text));
    return r.result.value;
  }

  scene() {
    return this.eval("typeof Module !== 'undefined' && Module.calledRun && Module._hookstone_scene ? " +
                     'UTF8ToString(Module._hookstone_scene()) : ""');
  }
  money() { return this.eval('Module._hookstone_money()'); }
  savedInt(key) { return this.eval(`Module.ccall('hookstone_saved_int', 'number', ['string', 'number'], [${JSON.stringify(key)}, -1])`); }

  // A click at a share of the canvas (0..1 across, 0..1 down).
  async click(x, y) {
    const box = await this.eval('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); ' +
                                'return [r.left, r.top, r.width, r.height]; })()');
    const at = { x: box[0] + x * box[2], y: box[1] + y * box[3], button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at, button: 'none' });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }

  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(shots, name + '.png'), Buffer.from(data, 'base64'));
  }
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function until(what, test, seconds, between = 250, onWait = null) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await test();
    if (last) return last;
    if (onWait) await onWait();
    await sleep(between);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log(`ok    ${name}`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'hookstone-chromium-'));
const args = ['--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-first-run',
  '--no-default-browser-check', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  '--window-size=1280,800', 'about:blank'];
// The sandbox refuses to start as root; as anyone else it stays on.
if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
const browser = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog += d; });
const devtools = new DevTools(browser);
let tab;

try {
  tab = await Tab.open(devtools);
  await check('the page loads, shows its loading bar and reaches the splash screen', async () => {
    await tab.send('Page.navigate', { url });
    await until('the loading bar', () => tab.eval('!!document.querySelector("#bar div")'), 60);
    await until('the splash screen', async () => (await tab.scene()) === 'PlashScreen', 180, 500);
    await sleep(1500);
    await tab.screenshot('1-splash');
    const size = await tab.eval('(() => { const c = document.getElementById("canvas"); return [c.clientWidth, c.clientHeight]; })()');
    if (Math.abs(size[0] * 3 - size[1] * 5) > 5) throw new Error(`the canvas is ${size[0]} x ${size[1]}, not 5:3`);
  });

  await check('a new visitor starts with an empty profile', async () => {
    const level = await tab.savedInt('LevelCurentKey');
    if (level !== -1) throw new Error(`LevelCurentKey is ${level} before any play`);
  });

  await check('the first click starts the sound and leaves the splash for level 1', async () => {
    await tab.click(0.5, 0.5);
    await until('the target screen', async () => (await tab.scene()) !== 'PlashScreen', 60, 250);
    // The audio context resumes a moment after the gesture, not within it.
    let state;
    await until('the sound to start', async () => {
      state = await tab.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "no audio"');
      return state === 'running';
    }, 30).catch((e) => { throw new Error(`${e.message} (the audio context is ${state})`); });
    await tab.screenshot('2-target');
    // The target screen and the opening cutscene go on by themselves or by a tap.
    let shot = 3;
    let seen = await tab.scene();
    await until('level 1', async () => (await tab.scene()) === 'NewGamePlay', 180, 1500, async () => {
      const now = await tab.scene();
      if (now !== seen) { seen = now; await tab.screenshot(`${shot++}-${now}`); }
      await tab.click(0.5, 0.5);
    });
  });

  await check('a tap below the miner launches the hook and a catch raises the money', async () => {
    const before = await tab.money();
    await sleep(2000);
    await tab.screenshot('5-level');
    await until('money', async () => (await tab.money()) > before, 180, 3500, () => tab.click(0.5, 0.8));
    await tab.screenshot('6-caught');
  });

  await check('a hidden tab stops the sound and a shown one starts it again', async () => {
    const state = () => tab.eval('Module.SDL2.audioContext.state');
    const show = (hidden) => tab.eval(`Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });` +
                                      "document.dispatchEvent(new Event('visibilitychange')); true");
    await show(true);
    await until('the sound to stop', async () => (await state()) === 'suspended', 30);
    await show(false);
    await until('the sound to come back', async () => (await state()) === 'running', 30);
    await tab.eval("delete document.hidden; true");
  });

  await check('a reload finds the profile again', async () => {
    const level = await tab.savedInt('LevelCurentKey');
    if (level !== 1) throw new Error(`LevelCurentKey is ${level} while playing level 1`);
    await until('the save copied to IndexedDB', () => tab.eval('!storage.syncing && storage.persistent'), 60);
    await sleep(500);
    await tab.send('Page.reload', { ignoreCache: true });
    await until('the splash screen again', async () => (await tab.scene()) === 'PlashScreen', 180, 500);
    const again = await tab.savedInt('LevelCurentKey');
    if (again !== 1) throw new Error(`after the reload LevelCurentKey is ${again}`);
    const notice = await tab.eval('document.getElementById("notice").style.display');
    if (notice === 'block') throw new Error('a window with storage shows the no-storage notice');
  });

  await check('a window without storage plays on with a notice', async () => {
    const { browserContextId } = await devtools.send('Target.createBrowserContext');
    const bare = await Tab.open(devtools, browserContextId);
    await bare.send('Page.addScriptToEvaluateOnNewDocument',
                    { source: "Object.defineProperty(window, 'indexedDB', { get() { return undefined; } });" });
    await bare.send('Page.navigate', { url });
    await until('the splash screen', async () => (await bare.scene()) === 'PlashScreen', 180, 500);
    const notice = await bare.eval('document.getElementById("notice").style.display === "block" ? document.getElementById("notice").textContent : ""');
    if (!notice) throw new Error('no notice shown');
    await bare.click(0.5, 0.5);
    await until('play to go on', async () => (await bare.scene()) !== 'PlashScreen', 60);
    await bare.screenshot('7-no-storage');
  });
} catch (e) {
  results.push(['the browser', false]);
  console.log(`FAIL  the browser: ${e.message}`);
} finally {
  const failed = results.filter(([, ok]) => !ok).length;
  if (failed > 0) {
    if (tab) console.log('--- the page printed:\n' + tab.console.slice(-60).join('\n'));
    console.log('--- chromium printed:\n' + browserLog.split('\n').slice(-20).join('\n'));
  }
  console.log(`screenshots in ${shots}`);
  console.log(`web-test: ${results.length - failed} passed, ${failed} failed`);
  const gone = new Promise((done) => browser.once('exit', done));
  browser.kill();
  await Promise.race([gone, sleep(5000)]);
  server.close();
  try { rmSync(profile, { recursive: true, force: true, maxRetries: 3 }); } catch { /* a temporary folder */ }
  process.exit(failed > 0 ? 1 : 0);
}
