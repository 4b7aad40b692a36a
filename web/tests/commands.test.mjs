// Which commands the main view offers after each step, by the main window's rules; the files that
// cannot be opened, and an empty key.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cp1250, launchChromium, loadFile, openPage, saveOutput, statusSays } from './harness.mjs';

const commands = ['Kódolás', 'Dekódolás', 'Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató', 'Fájlba'];

async function enabledCommands(page) {
    const enabled = [];
    for (const name of commands) {
        if (await page.getByRole('button', { name, exact: true }).isEnabled())
            enabled.push(name);
    }
    return enabled;
}

const key = (page) => page.getByRole('textbox', { name: 'Kulcs' });
const input = (page) => page.getByRole('textbox', { name: 'Inputszöveg' });
const click = (page, name) => page.getByRole('button', { name, exact: true }).click();
const encode = async (page) => {
    await click(page, 'Kódolás');
    await statusSays(page, /^Kódolva/);
};

let browser;
before(async () => {
    browser = await launchChromium();
});
after(() => browser.close());

test('commands follow the main window rules step by step', async (t) => {
    const page = await openPage(browser, t);
    const steps = [
        ['at start', async () => {}, ['Törlések', 'Output->inputba', 'Tájékoztató']],
        ['a first character typed into the input', () => input(page).pressSequentially('a'),
            ['Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['a key typed', () => key(page).pressSequentially('K'),
            ['Kódolás', 'Dekódolás', 'Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['Enter in the key field encodes', async () => {
            await key(page).press('Enter');
            await statusSays(page, /^Kódolva/);
        }, ['Kódolás', 'Dekódolás', 'Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató', 'Fájlba']],
        ['a key character typed after encoding', () => key(page).press('x'),
            ['Kódolás', 'Dekódolás', 'Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['encoding again', () => encode(page),
            ['Kódolás', 'Dekódolás', 'Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató', 'Fájlba']],
        ['the key deleted', () => key(page).fill(''),
            ['Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató', 'Fájlba']],
        ['saved', () => saveOutput(page).then(() => statusSays(page, /elmentve/)),
            ['Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['the letter counts shown', () => click(page, 'Betűgyakoriság'),
            ['Törlések', 'Output->inputba', 'Egyebek...', 'Tájékoztató']],
        ['the letter counts closed', () => click(page, 'Becsuk'),
            ['Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['the guide shown', () => click(page, 'Tájékoztató'),
            ['Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...']],
        ['the guide closed', () => click(page, 'Elolvastam'),
            ['Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['a key typed again, then output to input', async () => {
            await key(page).fill('K');
            await click(page, 'Output->inputba');
        }, ['Kódolás', 'Dekódolás', 'Törlések', 'Output->inputba', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['cleared', () => click(page, 'Törlések'), ['Tájékoztató']],
        ['an empty file loaded', async () => {
            await loadFile(page, Buffer.alloc(0), 'ures.txt');
            await statusSays(page, /„ures\.txt”: a fájl beolvasva/);
        },
            ['Törlések', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['a file loaded while a key is typed', async () => {
            await key(page).fill('AB');
            await loadFile(page, cp1250('Kéz, ló\r\n'), 'kez.txt');
            await statusSays(page, /„kez\.txt”: a fájl beolvasva/);
        }, ['Kódolás', 'Dekódolás', 'Törlések', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató']],
        ['output to input stays off after a clear, also after encoding', () => encode(page),
            ['Kódolás', 'Dekódolás', 'Törlések', 'Betűgyakoriság', 'Egyebek...', 'Tájékoztató', 'Fájlba']],
    ];
    for (const [step, action, expected] of steps) {
        await action();
        assert.deepEqual(await enabledCommands(page), expected, step);
    }
    assert.equal(await page.getByRole('textbox', { name: 'Outputszöveg' }).inputValue(), 'LhA, oö\n');
});

test('an empty key encodes nothing: Enter and leaving the field leave the output as it is', async (t) => {
    const page = await openPage(browser, t);
    await input(page).fill('Kéz, ló');
    await key(page).focus();
    await key(page).press('Enter');
    await input(page).focus();
    assert.equal(await page.getByRole('textbox', { name: 'Outputszöveg' }).inputValue(), '');
    assert.equal(await page.getByRole('button', { name: 'Kódolás', exact: true }).isEnabled(), false);
});

test('files that cannot be opened say why and keep the input; UTF-8 is recognised', async (t) => {
    const page = await openPage(browser, t);
    await input(page).fill('megmarad');
    const cases = [
        ['kep.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d]), /„kep\.png”: a fájl nem szövegfájl/, 'megmarad'],
        ['utf8.txt', Buffer.from('Árvíztűrő tükörfúrógép\r\n'), /„utf8\.txt”: a fájl UTF-8 kódolású/, 'Árvíztűrő tükörfúrógép\n'],
        ['ansi.txt', cp1250('Árvíztűrő\r\n'), /„ansi\.txt”: a fájl beolvasva/, 'Árvíztűrő\n'],
    ];
    for (const [name, bytes, message, text] of cases) {
        await loadFile(page, bytes, name);
        await statusSays(page, message);
        assert.equal(await input(page).inputValue(), text, name);
    }
});
