// The page in Firefox ESR (through WebDriver BiDi): it loads its module from the file, encodes and
// decodes as the companion does, reads a Windows-1250 file, and asks for nothing off the file.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { companion, cp1250, scratchFile, watchAndOpen, launchFirefox } from './harness.mjs';

let browser;
before(async () => {
    browser = await launchFirefox();
});
after(() => browser.close());

async function openPage(t) {
    const page = await browser.newPage();
    return watchAndOpen(page, t, () => page.close());
}

const output = (page) => page.$eval('#output', (area) => area.value);
const status = (page, pattern) =>
    page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent), {}, pattern.source);

test('encodes and decodes a typed text as the companion does', async (t) => {
    const page = await openPage(t);
    const text = 'Árvíztűrő tükörfúrógép\nKéz, ló 123';
    await page.type('#input', text);
    await page.click('#hungarian');
    await page.click('#from-zero');
    await page.type('#key', 'Kulcs');
    await page.click('#encode');
    await status(page, /^Kódolva: 2 sor/);
    const expected = companion(['encode', '-k', 'Kulcs', '--english', '--from-zero'], cp1250(text));
    assert.equal(await output(page), new TextDecoder('windows-1250').decode(expected).replace(/\r\n/g, '\n'));
    await page.click('#output-to-input');
    await page.click('#decode');
    await status(page, /^Dekódolva/);
    assert.equal(await output(page), text + '\n');
});

test('reads a Windows-1250 file and tells a file that is not text', async (t) => {
    const page = await openPage(t);
    const file = await page.$('#file');
    await file.uploadFile(scratchFile(cp1250('Őszi szél\r\n'), 'osz.txt'));
    await status(page, /„osz\.txt”: a fájl beolvasva/);
    assert.equal(await page.$eval('#input', (area) => area.value), 'Őszi szél\n');
    await file.uploadFile(scratchFile(Buffer.from([0x47, 0x00, 0x01]), 'adat.bin'));
    await status(page, /„adat\.bin”: a fájl nem szövegfájl/);
    assert.equal(await page.$eval('#input', (area) => area.value), 'Őszi szél\n');
});
