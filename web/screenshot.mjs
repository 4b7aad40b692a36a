// Makes the README's screenshots of the page, at 1366 x 760 in Chromium: docs/screenshots/web-page.png,
// a text encoded with the key "Titok" and its letter counts; docs/screenshots/web-kulcsfejtes.png,
// the key recovery of a ciphertext the page made itself.
// Usage: node screenshot.mjs [PAGE]   (default: ../build-web/titkositas.html)
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const pagePath = resolve(process.argv[2] ?? fileURLToPath(new URL('../build-web/titkositas.html', import.meta.url)));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

// docs/screenshots/web-steps.png: the step-by-step view of the same kind of text at a case change,
// at the same size.
const stepsPage = await browser.newPage({ viewport: { width: 1366, height: 760 } });
await stepsPage.goto(pathToFileURL(pagePath).href);
await stepsPage.waitForSelector('html[data-ready]');
await stepsPage.fill('#input', 'Árvíztűrő tükörfúrógép.\nA Vigenere-módszer a szöveg minden betűjét eltolja az ábécében.\nKéz, ló');
await stepsPage.fill('#key', 'Kulcs');
await stepsPage.press('#key', 'Enter');
await stepsPage.waitForFunction(() => document.getElementById('status').textContent.startsWith('Kódolva'));
await stepsPage.click('#steps-open');
await stepsPage.waitForSelector('#steps-strip td.current');
await stepsPage.fill('#steps-place', '19');
await stepsPage.press('#steps-place', 'Enter');
await stepsPage.waitForFunction(() => document.querySelector('#steps-strip td.current')?.dataset.index === '18');
await stepsPage.evaluate(() => document.activeElement.blur());
await stepsPage.mouse.move(0, 0);
await stepsPage.screenshot({ path: fileURLToPath(new URL('../docs/screenshots/web-steps.png', import.meta.url)) });
await stepsPage.close();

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

const prose = readFileSync(new URL('../analysis/testdata/hu-prose.txt', import.meta.url));
await page.setInputFiles('#file', { name: 'nyilt.txt', mimeType: 'text/plain', buffer: prose.subarray(0, prose.indexOf(10, 700) + 1) });
await page.waitForFunction(() => /beolvasva/.test(document.getElementById('status').textContent));
await page.click('#encode');
await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Kódolva'));
await page.click('#output-to-input');
await page.click('#evaluation-close');
await page.click('#key-recovery-open');
await page.waitForFunction(() => document.getElementById('key-recovery').getAttribute('aria-busy') === 'false');
await page.locator('#key-recovery').scrollIntoViewIfNeeded();
await page.mouse.move(0, 0);
await page.screenshot({ path: fileURLToPath(new URL('../docs/screenshots/web-kulcsfejtes.png', import.meta.url)) });
await browser.close();
