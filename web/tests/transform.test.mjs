// The page's outputs, byte for byte, against the native companion's: each text loaded from a
// Windows-1250 file, encoded or decoded under both rings and both key origins, and saved.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { companion, cp1250, launchChromium, loadFile, openPage, saveOutput, statusSays } from './harness.mjs';

const texts = {
    accents: 'Árvíztűrő tükörfúrógép\r\nÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP\r\n',
    'beyond the ring': 'Zz 0123456789 ,.;:!? äëý §@# ~\r\nxyzXYZ\r\n',
    'empty lines, no final break': '\r\n\r\nKéz, ló\r\n\r\n\r\nvége',
    'lone CR and LF': 'egy\rkettő\nhárom\r\n',
};
const keys = ['AB', 'Kulcs', 'őzÉ!'];

let browser;
before(async () => {
    browser = await launchChromium();
});
after(() => browser.close());

for (const [name, text] of Object.entries(texts)) {
    test(`${name}: every ring, key origin and direction as the companion`, async (t) => {
        const page = await openPage(browser, t);
        const input = cp1250(text);
        for (const hungarian of [true, false]) {
            for (const fromZero of [false, true]) {
                for (const [command, caption, done] of [
                    ['encode', 'Kódolás', /^Kódolva/],
                    ['decode', 'Dekódolás', /^Dekódolva/],
                ]) {
                    const key = keys[(hungarian ? 0 : 1) + (fromZero ? 1 : 0)];
                    await page.getByRole('button', { name: 'Törlések' }).click();
                    await page.getByRole('checkbox', { name: 'Magyar ABC?' }).setChecked(hungarian);
                    await page.getByRole('checkbox', { name: 'Nullától-e?' }).setChecked(fromZero);
                    await page.getByRole('textbox', { name: 'Kulcs' }).fill(key);
                    await loadFile(page, input);
                    await page.getByRole('button', { name: caption, exact: true }).click();
                    await statusSays(page, done);
                    const args = [command, '-k', key, ...(hungarian ? [] : ['--english']), ...(fromZero ? ['--from-zero'] : [])];
                    const label = `${command} ${hungarian ? 'magyar' : 'angol'}${fromZero ? ', nullától' : ''}, kulcs ${key}`;
                    assert.deepEqual(await saveOutput(page), companion(args, input), label);
                }
            }
        }
    });
}

test('a typed text is encoded as the companion encodes it, lines ended by CR LF, "?" for a character Windows-1250 lacks', async (t) => {
    const page = await openPage(browser, t);
    const text = 'Kéz, ló ✓\nÍgy írunk: 2025. 😀\n\nŐszi szél';
    await page.getByRole('textbox', { name: 'Inputszöveg' }).fill(text);
    await page.getByRole('textbox', { name: 'Kulcs' }).fill('Titok');
    await page.getByRole('button', { name: 'Kódolás', exact: true }).click();
    await statusSays(page, /^Kódolva: 4 sor/);
    assert.deepEqual(await saveOutput(page), companion(['encode', '-k', 'Titok'], cp1250(text.replace('✓', '?').replace('😀', '?'))));
});

test('a text too long to show whole: its start is shown, read-only, and the whole of it is encoded and saved', async (t) => {
    const page = await openPage(browser, t);
    const input = cp1250('Árvíztűrő tükörfúrógép, kéz és ló.\r\n'.repeat(2000));
    await page.getByRole('textbox', { name: 'Kulcs' }).fill('Hosszú');
    await loadFile(page, input);
    await statusSays(page, /beolvasva/);
    const area = page.getByRole('textbox', { name: 'Inputszöveg' });
    assert.equal(await area.isEditable(), false);
    assert.match(await page.locator('#input-note').textContent(), /Csak a szöveg eleje látszik/);
    await page.getByRole('button', { name: 'Kódolás', exact: true }).click();
    await statusSays(page, /^Kódolva: 2\s?000 sor/);
    const encoded = companion(['encode', '-k', 'Hosszú'], input);
    assert.deepEqual(await saveOutput(page), encoded);
    // The whole output goes to the input: decoding it gives the text back.
    await page.getByRole('button', { name: 'Output->inputba' }).click();
    await page.getByRole('button', { name: 'Dekódolás', exact: true }).click();
    await statusSays(page, /^Dekódolva/);
    assert.deepEqual(await saveOutput(page), input);
});
