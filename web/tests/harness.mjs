// What the page tests share: the built page, the native companion that gives the expected bytes,
// and a Chromium page that fails the test on any page error and on any request that is not to the
// page file itself (the worker's blob: script and the inline data: icon, both made from the file's
// own text, are no requests off the file).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
export const pagePath = resolve(process.env.PAGE ?? join(root, 'build-web/titkositas.html'));
export const pageUrl = pathToFileURL(pagePath).href;
const vigenere = resolve(process.env.VIGENERE ?? join(root, 'build/cli/vigenere'));
const scratch = mkdtempSync(join(tmpdir(), 'titkositas-web-'));
let fileCount = 0;

// A file in the scratch folder holding `bytes`.
export function scratchFile(bytes, name = `case-${++fileCount}.txt`) {
    const path = join(scratch, name);
    writeFileSync(path, bytes);
    return path;
}

// The companion's output for `args` on `input` (bytes).
export function companion(args, input) {
    return execFileSync(vigenere, [...args, scratchFile(input)], { env: { ...process.env, LC_ALL: 'C.UTF-8' } });
}

// Windows-1250 bytes of a text, through the inverse of Node's own Windows-1250 decoder.
const byteOf = new Map();
for (let b = 0; b < 256; ++b)
    byteOf.set(new TextDecoder('windows-1250').decode(Uint8Array.of(b)), b);
export function cp1250(text) {
    return Buffer.from([...text].map((c) => {
        assert.ok(byteOf.has(c), `no Windows-1250 byte for ${c}`);
        return byteOf.get(c);
    }));
}

export function isOwnRequest(url) {
    return url === pageUrl || url.startsWith('blob:') || url.startsWith('data:');
}

export function launchFirefox() {
    return puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', headless: true });
}

export function launchChromium() {
    return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// Opens the page and waits for its module. `t.after` checks that nothing went wrong on it.
export async function openPage(browser, t, viewport = { width: 1366, height: 900 }) {
    const context = await browser.newContext({ viewport, acceptDownloads: true });
    // The download path is what a save takes where the browser has no save dialog.
    await context.addInitScript(() => {
        delete window.showSaveFilePicker;
    });
    const page = await context.newPage();
    return watchAndOpen(page, t, () => context.close());
}

// Opens the page in `page` (Playwright's or Puppeteer's: both report errors and requests alike) and
// waits for its module; after the test, `close` runs and no page error nor foreign request may have
// happened.
export async function watchAndOpen(page, t, close) {
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => {
        if (!isOwnRequest(request.url()))
            problems.push(`request: ${request.url().slice(0, 120)}`);
    });
    t.after(async () => {
        await close();
        assert.deepEqual(problems, []);
    });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]');
    return page;
}

// Loads `bytes` into the input as the file `name`, through "Fájlból".
export async function loadFile(page, bytes, name = 'szoveg.txt') {
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Fájlból' }).click();
    await (await chooser).setFiles({ name, mimeType: 'text/plain', buffer: Buffer.from(bytes) });
}

// Saves the output through "Fájlba" and gives the saved bytes.
export async function saveOutput(page) {
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Fájlba' }).click();
    return readFileSync(await (await download).path());
}

// Waits until the status line says `sentence` (a regular expression).
export async function statusSays(page, sentence) {
    await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent), sentence.source);
}
