// Makes the README's screenshots of the page at 1366 x 760 in Chromium: docs/screenshots/web-page.png,
// a text encoded with the key "Titok" and its letter counts; docs/screenshots/web-steps.png, the
// step-by-step view at a case change.
// Usage: node screenshot.mjs [PAGE]   (default: ../build-web/titkositas.html)
import { resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const pagePath = resolve(process.argv[2] ?? fileURLToPath(new URL('../build-web/titkositas.html', import.meta.url)));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage({ viewport: { width: 1366, height: 760 } });
await page.goto(pathToFileURL(pagePath).href);
await page.waitForSelector('html[data-ready]');
await page.fill('#input', 'Árvíztűrő tükörfúrógép.\nA Vigenere-módszer a szöveg minden betűjét eltolja az ábécében.\nKéz, ló');
await page.fill('#key', 'Titok');
await page.press('#key', 'Enter');
await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Kódolva'));
await page.click('#charts');
await page.waitForSelector('#chart-output svg');
await page.mouse.move(0, 0);
await page.screenshot({ path: fileURLToPath(new URL('../docs/screenshots/web-page.png', import.meta.url)) });

await page.click('#evaluation-close');
await page.fill('#key', 'Kulcs');
await page.click('#steps-open');
await page.waitForSelector('#steps-strip td.current');
await page.fill('#steps-place', '19');
await page.press('#steps-place', 'Enter');
await page.waitForFunction(() => document.querySelector('#steps-strip td.current')?.dataset.index === '18');
await page.evaluate(() => document.activeElement.blur());
await page.mouse.move(0, 0);
await page.screenshot({ path: fileURLToPath(new URL('../docs/screenshots/web-steps.png', import.meta.url)) });
await browser.close();
