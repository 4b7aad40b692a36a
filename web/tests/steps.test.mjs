// The step-by-step view: every step's result is the companion's byte at that place, under both
// rings, both key origins and both directions, over line breaks and characters outside the ring;
// the step sentence of a case change; moving by keyboard and the place box; playing and stopping;
// the main view's changes shown once the view is entered again; the Vigenère table, its copy and
// the ring's pictures; no axe-core violations.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { companion, cp1250, launchChromium, loadFile, openPage } from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => {
    browser = await launchChromium();
});
after(() => browser.close());

const button = (page, name) => page.getByRole('button', { name, exact: true });
const place = (page) => page.getByRole('spinbutton', { name: 'Hely:' });

// Opens the view over `bytes` (loaded as a file) with `key` and the switches.
async function openSteps(page, bytes, key, { hungarian = true, fromZero = false } = {}) {
    await page.getByRole('checkbox', { name: 'Magyar ABC?' }).setChecked(hungarian);
    await page.getByRole('checkbox', { name: 'Nullától-e?' }).setChecked(fromZero);
    await loadFile(page, bytes);
    await page.getByRole('textbox', { name: 'Kulcs' }).fill(key);
    await button(page, 'Lépésenként...').click();
    await page.locator('#steps-strip td.current').first().waitFor();
}

// Waits until the view shows character `index` (from 0) and gives its strip column and sentence.
async function shown(page, index) {
    await page.waitForFunction(
        (i) => document.querySelector('#steps-strip td.current')?.dataset.index === String(i),
        index,
    );
    return page.evaluate(() => {
        const current = [...document.querySelectorAll('#steps-strip td.current')].map((cell) => cell.textContent);
        const marked = [...document.querySelectorAll('#steps-ring svg text[font-weight="bold"]')].map((t) => t.textContent);
        return {
            text: current[0],
            key: current[1],
            result: current[2],
            ringMarked: marked.length > 0,
            ringPair: marked.join(''),
            place: document.getElementById('steps-place').value,
            sentence: document.getElementById('steps-sentence').textContent,
        };
    });
}

// A byte as a strip cell shows it: a space and control characters made visible.
function cell(byte) {
    if (byte === 0x20)
        return '␣';
    if (byte < 0x20)
        return '·';
    return new TextDecoder('windows-1250').decode(Uint8Array.of(byte));
}

const withoutBreaks = (bytes) => [...bytes].filter((b) => b !== 0x0d && b !== 0x0a);

const cases = [
    { name: 'Hungarian ring, encoding', text: 'Árvíztűrő\r\ntükörfúrógép, ZÖLD zsák!\r\n', key: 'Kulcs', hungarian: true, fromZero: false, decode: false },
    { name: 'Hungarian ring from zero, decoding, a lone LF and a tab', text: 'Őszi\nszél\t42 Ű\r\n\r\nvége', key: 'aŰ z', hungarian: true, fromZero: true, decode: true },
    { name: 'English ring, decoding, accents outside the ring', text: 'Kéz, LÓ\r\nxyz XYZ äß', key: 'Zebra', hungarian: false, fromZero: false, decode: true },
    { name: 'English ring from zero, encoding, a key with characters outside the ring', text: 'Hello World\rzZ aA 09', key: 'k1é.Y', hungarian: false, fromZero: true, decode: false },
];

for (const c of cases) {
    test(`${c.name}: each step's result is the companion's byte at that place`, async (t) => {
        const page = await openPage(browser, t);
        const input = cp1250(c.text);
        await openSteps(page, input, c.key, c);
        if (c.decode)
            await page.getByRole('checkbox', { name: 'Dekódolás' }).check();
        const args = [c.decode ? 'decode' : 'encode', '-k', c.key, ...(c.hungarian ? [] : ['--english']), ...(c.fromZero ? ['--from-zero'] : [])];
        const expected = withoutBreaks(companion(args, input));
        const characters = withoutBreaks(input);
        const keyBytes = [...cp1250(c.key)];
        assert.equal(expected.length, characters.length);
        await page.keyboard.press('Home');
        for (let i = 0; i < characters.length; ++i) {
            if (i > 0)
                await page.keyboard.press('ArrowRight');
            const step = await shown(page, i);
            const label = `${c.name}, character ${i + 1}`;
            assert.equal(step.text, cell(characters[i]), label);
            assert.equal(step.key, cell(keyBytes[i % keyBytes.length]), `${label}: key character`);
            assert.equal(step.result, cell(expected[i]), `${label}: result`);
            assert.equal(step.place, String(i + 1), label);
            // The rings mark the pair of a letter of the ring; a character outside it stays, and the
            // sentence says so.
            if (step.ringMarked)
                assert.equal(step.ringPair, cell(characters[i]) + cell(expected[i]), `${label}: rings`);
            else
                assert.match(step.sentence, /nem betűje a gyűrűnek, ezért változatlanul marad/, label);
        }
    });
}

test('a case change is explained each way, and screen readers hear each step', async (t) => {
    const page = await openPage(browser, t);
    await openSteps(page, cp1250('óA'), 'c');
    assert.equal(await page.locator('#steps-sentence').getAttribute('aria-live'), 'polite');
    const small = await shown(page, 0);
    assert.equal(small.result, 'Q');
    assert.equal(
        small.sentence,
        '1. karakter (1. sor), a kulcs 1. betűjével.\n\n' +
            '„ó” a gyűrű 54. helyén áll. A kulcsbetű („c”) a gyűrű 39. helyén áll, eltolása 39 („Nullától-e?” ' +
            'nincs bejelölve: a helye). 54 + 39 = 93, ami túlmegy a gyűrű végén (70 betű); körbeérve 93 − 70 = 23. ' +
            'Ez a gyűrű 23. helye: „Q”.\n\n' +
            'Kisbetűből nagybetű lett: a lépés túlment a gyűrű végén („z”, 70. hely), és elölről, a nagybetűknél ' +
            'folytatódott.',
    );
    await page.keyboard.press('ArrowRight');
    const capital = await shown(page, 1);
    assert.equal(capital.result, 'd');
    assert.match(capital.sentence, /\n\nNagybetűből kisbetű lett: a lépés túlment a nagybetűk végén \(„Z”, 35\. hely\), ahol a kisbetűk kezdődnek\.$/);
    // The same place decoded: no case change, no reason.
    await page.getByRole('checkbox', { name: 'Dekódolás' }).check();
    await page.waitForFunction(() => /Dekódoláskor/.test(document.getElementById('steps-sentence').textContent));
    assert.doesNotMatch(await page.locator('#steps-sentence').textContent(), /lett:/);
});

test('moving by keyboard, buttons and the place box, which hold at the ends', async (t) => {
    const page = await openPage(browser, t);
    const text = 'abc\r\ndef\r\nghij';
    await openSteps(page, cp1250(text), 'K');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'steps-forward', 'the focus starts on "Előre"');
    assert.equal(await page.locator('#steps-length').textContent(), '/ 10');
    await page.keyboard.press('End');
    assert.equal((await shown(page, 9)).text, 'j');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    assert.equal((await shown(page, 8)).text, 'i');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowLeft');
    await button(page, 'Előre').click();
    assert.equal((await shown(page, 1)).text, 'b');
    await button(page, 'Vissza').click();
    assert.equal((await shown(page, 0)).text, 'a');
    // The place box keeps the arrow keys for itself; Enter takes a typed place, past the end the last.
    await place(page).fill('5');
    await place(page).press('Enter');
    assert.equal((await shown(page, 4)).text, 'e');
    await place(page).press('ArrowUp');
    assert.equal((await shown(page, 5)).text, 'f');
    await place(page).fill('999');
    await place(page).press('Enter');
    assert.equal((await shown(page, 9)).text, 'j');
    // A line break takes a cell of the strip, not a place nor a key character.
    const breaks = await page.locator('#steps-strip tbody tr:first-child td.line-break').count();
    assert.equal(breaks, 2);
    // A click on a strip cell goes there.
    await page.locator('#steps-strip td[data-index="2"]').first().click();
    assert.equal((await shown(page, 2)).text, 'c');
});

test('"Lejátszás" steps at the set speed until stopped, by its button, by any key or at the end', async (t) => {
    const page = await openPage(browser, t);
    await openSteps(page, cp1250('a'.repeat(200)), 'xyz');
    await page.getByRole('spinbutton', { name: 'Sebesség:' }).fill('20');
    await button(page, 'Lejátszás').click();
    await button(page, 'Megállítás').waitFor();
    await page.waitForFunction(() => Number(document.getElementById('steps-place').value) >= 5);
    await button(page, 'Megállítás').click();
    await button(page, 'Lejátszás').waitFor();
    const stopped = await place(page).inputValue();
    await page.waitForTimeout(300);
    assert.equal(await place(page).inputValue(), stopped, 'no step after stopping');

    await button(page, 'Lejátszás').click();
    await page.waitForFunction((from) => Number(document.getElementById('steps-place').value) > Number(from) + 2, stopped);
    await page.keyboard.press('ArrowLeft');
    await button(page, 'Lejátszás').waitFor();
    const afterKey = Number(await place(page).inputValue());
    await page.waitForTimeout(300);
    assert.equal(Number(await place(page).inputValue()), afterKey, 'the key only stopped');

    await page.keyboard.press('End');
    await shown(page, 199);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await shown(page, 197);
    await button(page, 'Lejátszás').click();
    await shown(page, 199);
    await button(page, 'Lejátszás').waitFor();
});

test('a change in the main view shows when the view is entered again or refreshed, at the same place', async (t) => {
    const page = await openPage(browser, t);
    await openSteps(page, cp1250('Kéz és ló'), 'AB');
    await page.keyboard.press('End');
    await shown(page, 8);
    const headline = page.locator('#steps-headline');
    assert.match(await headline.textContent(), /^„AB” kulccsal, a magyar ábécé 70 betűs gyűrűjén/);
    await page.getByRole('textbox', { name: 'Kulcs' }).fill('Q');
    await page.getByRole('checkbox', { name: 'Magyar ABC?' }).uncheck();
    assert.match(await headline.textContent(), /^„AB”/, 'not before the view is entered');
    await button(page, 'Vissza').focus();
    await page.waitForFunction(() => /^„Q” kulccsal, az angol ábécé 52 betűs/.test(document.getElementById('steps-headline').textContent));
    assert.equal((await shown(page, 8)).key, 'Q');
    await page.getByRole('tab', { name: 'Tábla' }).click();
    assert.equal(await page.locator('#steps-table tbody tr').count(), 52);
    // Shorter now: the place is the new text's last.
    await page.getByRole('textbox', { name: 'Inputszöveg' }).fill('abc');
    await button(page, 'Frissítés').click();
    assert.equal((await shown(page, 2)).text, 'c');
    // Nothing to step: the controls are off and the view says why.
    await page.getByRole('textbox', { name: 'Kulcs' }).fill('');
    assert.equal(await button(page, 'Lépésenként...').isDisabled(), true, 'the command needs a key');
    await button(page, 'Frissítés').click();
    await page.waitForFunction(() => /^Nincs mit léptetni/.test(document.getElementById('steps-headline').textContent));
    assert.equal(await button(page, 'Előre').isDisabled(), true);
    assert.equal(await page.locator('#steps-strip td').count(), 0);
});

test('after a newer transform replaced the busy worker, the view hands the fresh one its text again', async (t) => {
    const page = await openPage(browser, t);
    const lines = 300000;
    await openSteps(page, cp1250('Kéz és ló\r\n'.repeat(lines)), 'c');
    // Decoding asked while encoding runs ends the worker that holds the view's text.
    await page.evaluate(() => {
        document.getElementById('encode').click();
        document.getElementById('decode').click();
    });
    await page.waitForFunction(() => /^Dekódolva/.test(document.getElementById('status').textContent));
    await page.getByRole('button', { name: 'Előre' }).focus();
    await page.keyboard.press('End');
    const last = await shown(page, lines * 9 - 1);
    assert.deepEqual([last.text, last.key, last.result], ['ó', 'c', 'Q']);
});

test('the Vigenère table: the ring\'s whole table, the step\'s row and column marked, copied as cells', async (t) => {
    const page = await openPage(browser, t);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await openSteps(page, cp1250('ó'), 'c');
    await page.getByRole('tab', { name: 'Tábla' }).click();
    assert.equal(await page.locator('#steps-table tbody tr').count(), 70);
    assert.equal(await page.locator('#steps-table tbody tr:first-child td').count(), 70);
    assert.equal(await page.locator('#steps-table td.crossing').textContent(), 'Q');
    assert.equal(await page.locator('#steps-table thead th.in-line').textContent(), 'ó');
    assert.equal(await page.locator('#steps-table tbody th.in-line').textContent(), 'c');
    assert.equal(
        await page.locator('#steps-table-lead').textContent(),
        'Kódoláskor a kulcsbetű („c”) sorában a szöveg betűje („ó”) alatt áll az eredmény („Q”).',
    );
    // Scrolled so that the marked cell shows.
    const visible = await page.evaluate(() => {
        const box = document.getElementById('steps-table-box').getBoundingClientRect();
        const cell = document.querySelector('#steps-table td.crossing').getBoundingClientRect();
        return cell.left >= box.left && cell.right <= box.right && cell.top >= box.top && cell.bottom <= box.bottom;
    });
    assert.equal(visible, true);
    await page.getByRole('button', { name: 'A Vigenère-tábla másolása' }).click();
    const rows = (await page.evaluate(() => navigator.clipboard.readText())).split('\n');
    assert.equal(rows.length, 72, 'a title row, 70 rows and the final line end');
    const letters = rows[0].split('\t');
    assert.equal(letters.length, 71);
    assert.equal(letters.slice(1).join(''), 'AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZaábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz');
    // Row "c", column "ó": the encoding of the step above.
    const rowC = rows.find((row) => row.startsWith('c\t')).split('\t');
    assert.equal(rowC[letters.indexOf('ó')], 'Q');
    // The English ring's table is 52 by 52.
    await page.getByRole('checkbox', { name: 'Magyar ABC?' }).uncheck();
    await button(page, 'Frissítés').click();
    await page.waitForFunction(() => document.querySelectorAll('#steps-table tbody tr').length === 52);
    assert.equal(await page.locator('#steps-table tbody tr:first-child td').count(), 52);
});

test('the rings save as SVG and PNG and mark the current pair', async (t) => {
    const page = await openPage(browser, t);
    await openSteps(page, cp1250('ó'), 'c');
    const ring = page.locator('#steps-ring svg');
    assert.equal(await ring.locator('text[font-weight="bold"]').allTextContents().then((t) => t.join('')), 'óQ');
    assert.equal(await ring.locator('circle.mark').count(), 2);
    const svg = page.waitForEvent('download');
    await button(page, 'SVG mentése').click();
    assert.match(readFileSync(await (await svg).path(), 'utf8'), /^<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    const png = page.waitForEvent('download');
    await button(page, 'PNG mentése').click();
    const bytes = readFileSync(await (await png).path());
    assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    // Square, as drawn: width and height in the IHDR chunk.
    assert.equal(bytes.readUInt32BE(16), bytes.readUInt32BE(20));
});

test('no accessibility violations on the view\'s pages, at tablet and desktop width', async (t) => {
    for (const viewport of [{ width: 768, height: 1024 }, { width: 1366, height: 900 }]) {
        const page = await openPage(browser, t, viewport);
        await openSteps(page, cp1250('Kéz, ló\r\nÓ 1'), 'Kulcs');
        await page.evaluate(axeSource);
        const violations = () =>
            page.evaluate(async () => {
                const results = await window.axe.run(document);
                return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
            });
        assert.deepEqual(await violations(), [], 'rings');
        await page.getByRole('tab', { name: 'Tábla' }).click();
        assert.deepEqual(await violations(), [], 'table');
    }
});
