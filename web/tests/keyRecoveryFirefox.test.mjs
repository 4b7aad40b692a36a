// Key recovery in Firefox ESR (through WebDriver BiDi): a Hungarian ciphertext gives the companion's
// `crack` keys, and the key taken decodes the main view.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { companion, scratchFile, watchAndOpen, launchFirefox } from './harness.mjs';

let browser;
before(async () => {
    browser = await launchFirefox();
});
after(() => browser.close());

test('the companion\'s keys, and the key taken decodes', async (t) => {
    const page = await browser.newPage();
    await watchAndOpen(page, t, () => page.close());
    const prose = readFileSync(new URL('../../analysis/testdata/hu-prose.txt', import.meta.url));
    const plain = prose.subarray(0, prose.indexOf(0x0a, 420) + 1);
    const cipher = companion(['encode', '-k', 'Titok'], plain);
    await (await page.$('#file')).uploadFile(scratchFile(cipher, 'titkos.txt'));
    await page.waitForFunction(() => /beolvasva/.test(document.getElementById('status').textContent));
    await page.click('#key-recovery-open');
    await page.waitForFunction(() => document.getElementById('key-recovery').getAttribute('aria-busy') === 'false');
    await page.click('#kr-tab-result');
    await page.waitForFunction(() => document.querySelectorAll('#kr-candidates tbody tr').length > 0);
    const shown = await page.$$eval('#kr-candidates tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent).join('\t')));
    const expected = companion(['crack', '--top', '100'], cipher)
        .toString()
        .trim()
        .split('\n')
        .map((line) => line.replace('-', '\u2212').replace(/\.(\d+)$/, ',$1'));
    assert.deepEqual(shown, expected);
    assert.match(await page.$eval('#kr-headline', (node) => node.textContent), /a legjobb kulcs: „Titok”\.$/);
    await page.click('#kr-take');
    await page.waitForFunction(() => /^Dekódolva/.test(document.getElementById('status').textContent));
    assert.equal(await page.$eval('#output', (area) => area.value), new TextDecoder('windows-1250').decode(plain).replace(/\r\n/g, '\n'));
});
