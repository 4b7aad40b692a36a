// The step-by-step view in Firefox ESR: each step's result is the companion's byte, the case
// change is explained, and playing stops at a key.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { companion, cp1250, watchAndOpen, launchFirefox } from './harness.mjs';

let browser;
before(async () => {
    browser = await launchFirefox();
});
after(() => browser.close());

async function openSteps(t, text, key) {
    const page = await browser.newPage();
    await watchAndOpen(page, t, () => page.close());
    await page.type('#input', text);
    await page.type('#key', key);
    await page.click('#steps-open');
    await page.waitForSelector('#steps-strip td.current');
    return page;
}

// The current strip column once it shows character `index`, and the sentence.
async function shown(page, index) {
    await page.waitForFunction((i) => document.querySelector('#steps-strip td.current')?.dataset.index === String(i), {}, index);
    return page.evaluate(() => ({
        cells: [...document.querySelectorAll('#steps-strip td.current')].map((cell) => cell.textContent),
        sentence: document.getElementById('steps-sentence').textContent,
    }));
}

test('each step\'s result is the companion\'s byte, decoding too, over a line break', async (t) => {
    const text = 'Őszi szél\nZÖLD ág!';
    const page = await openSteps(t, text, 'Kulcs');
    for (const [direction, decode] of [['encode', false], ['decode', true]]) {
        if (decode)
            await page.click('#steps-decode');
        const expected = [...companion([direction, '-k', 'Kulcs'], cp1250(text))].filter((b) => b !== 0x0a && b !== 0x0d);
        await page.focus('#steps-forward');
        await page.keyboard.press('Home');
        for (let i = 0; i < expected.length; ++i) {
            if (i > 0)
                await page.keyboard.press('ArrowRight');
            const { cells } = await shown(page, i);
            const byte = expected[i];
            const cell = byte === 0x20 ? '␣' : new TextDecoder('windows-1250').decode(Uint8Array.of(byte));
            assert.equal(cells[2], cell, `${direction}, character ${i + 1}`);
        }
    }
});

test('a case change is explained, and playing stops at a key', async (t) => {
    const page = await openSteps(t, 'ó'.repeat(100), 'c');
    const { sentence } = await shown(page, 0);
    assert.match(sentence, /\n\nKisbetűből nagybetű lett: a lépés túlment a gyűrű végén \(„z”, 70\. hely\)/);
    await page.click('#steps-play');
    await page.waitForFunction(() => Number(document.getElementById('steps-place').value) >= 3);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('steps-play').textContent === 'Lejátszás');
    const stopped = await page.$eval('#steps-place', (box) => box.value);
    await new Promise((resolve) => setTimeout(resolve, 1200));
    assert.equal(await page.$eval('#steps-place', (box) => box.value), stopped);
    assert.equal(await page.$eval('#steps', (section) => section.hidden), false, 'the key only stopped the playing');
});
