// The key-recovery view: a Hungarian and an English ciphertext give the companion's `crack` keys
// and scores (the companion run from the test) and the explanation layer's sentences (fixed
// expectations: the layer's own tests hold the windows to the same words); the key taken decodes
// the main view; the student's changes follow; a change in the main view is taken up when the view
// is entered again; the worksheets; no axe-core violations on any of its pages.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { companion, launchChromium, loadFile, openPage } from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const testdata = (name) => readFileSync(new URL(`../../analysis/testdata/${name}`, import.meta.url));
const decoder = new TextDecoder('windows-1250');

// The start of a prose file, whole lines, about `size` bytes.
function proseStart(name, size) {
    const bytes = testdata(name);
    return bytes.subarray(0, bytes.indexOf(0x0a, size) + 1);
}

// The companion's candidates as the page writes them: a decimal comma and the minus sign.
function crackRows(args, cipher) {
    return companion(['crack', '--top', '100', ...args], cipher)
        .toString()
        .trim()
        .split('\n')
        .map((line) => {
            const [key, length, score] = line.split('\t');
            return [key, length, score.replace('-', '\u2212').replace('.', ',')];
        });
}

const idle = (page) => page.waitForFunction(() => document.getElementById('key-recovery').getAttribute('aria-busy') === 'false');

async function recover(page, cipher) {
    await loadFile(page, cipher);
    await page.getByRole('button', { name: 'Kulcsfejtés' }).click();
    await idle(page);
}

const text = (page, selector) => page.locator(selector).evaluate((node) => node.textContent);
const cells = (page, selector) =>
    page.locator(`${selector} tbody`).evaluate((body) => [...body.rows].map((row) => [...row.cells].map((cell) => cell.textContent)));

let browser;
before(async () => {
    browser = await launchChromium();
});
after(() => browser.close());

const cases = [
    {
        name: 'Hungarian',
        prose: 'hu-prose.txt',
        key: 'Titok',
        args: [],
        headline: 'Inputszöveg, magyar ábécé, „Nullától-e?” nincs bejelölve: 389 betű. Javasolt kulcshossz: 5, a legjobb kulcs: „Titok”.',
        suggestion: /^Javasolt: 5\. Nem mindig a legmagasabb sáv: a javaslat a legrövidebb kulcshossz, amelynek kulcsával visszafejtve a szöveg a legjobban hasonlít a nyelvre \(pontszám: (.*)\)\. A Friedman-becslés \(a teljes szöveg egyezési indexéből számolt kulcshossz\): 4,2\.$/,
    },
    {
        name: 'English, keys from zero',
        prose: 'en-prose.txt',
        key: 'Lemon',
        args: ['--english', '--from-zero'],
        switches: async (page) => {
            await page.getByRole('checkbox', { name: 'Magyar ABC?' }).uncheck();
            await page.getByRole('checkbox', { name: 'Nullától-e?' }).check();
        },
        headline: /^Inputszöveg, angol ábécé, „Nullától-e\?” bejelölve: \d+ betű\. Javasolt kulcshossz: 5, a legjobb kulcs: „Lemon”\.$/,
        suggestion: /^Javasolt: 5\. Nem mindig a legmagasabb sáv: .* \(pontszám: (.*)\)\./,
    },
];

for (const c of cases) {
    test(`${c.name}: the companion's key and candidates, the layer's sentences, and the key taken decodes`, async (t) => {
        const page = await openPage(browser, t);
        const plain = proseStart(c.prose, 420);
        const cipher = companion(['encode', '-k', c.key, ...c.args], plain);
        await c.switches?.(page);
        await recover(page, cipher);
        const headline = await text(page, '#kr-headline');
        if (typeof c.headline === 'string')
            assert.equal(headline, c.headline);
        else
            assert.match(headline, c.headline);
        const candidates = crackRows(c.args, cipher);
        // The suggestion's score is the best candidate's.
        assert.equal((await text(page, '#kr-suggestion')).match(c.suggestion)?.[1], candidates[0][2]);
        assert.equal(await page.locator('#kr-warnings').isHidden(), true);

        await page.getByRole('tab', { name: 'Eredmény' }).click();
        assert.deepEqual(await cells(page, '#kr-candidates'), candidates);
        assert.equal(await page.getByRole('textbox', { name: 'Kulcs:' }).inputValue(), c.key);
        assert.equal(await text(page, '#kr-candidates tr.chosen td:first-child'), c.key);
        const preview = await page.locator('#kr-preview').inputValue();
        assert.ok(decoder.decode(plain).replace(/\r\n/g, '\n').startsWith(preview.slice(0, 200)), 'the preview reads the plain text');

        await page.getByRole('button', { name: 'Kulcs átvétele és visszafejtés' }).click();
        await page.waitForFunction(() => /^Dekódolva/.test(document.getElementById('status').textContent));
        assert.equal(await page.locator('#key').inputValue(), c.key);
        assert.equal(await page.locator('#output').inputValue(), decoder.decode(plain).replace(/\r\n/g, '\n'));
    });
}

test('a short text: reading words changed the letter counts\' key, and the result page shows each step', async (t) => {
    const page = await openPage(browser, t);
    // `crack --verbose` on this text: the letter counts gave "TZtok", reading words changed its
    // 2nd letter "Z" to "i" for a gain of 644.759.
    const cipher = companion(['encode', '-k', 'Titok'], testdata('hu-prose.txt').subarray(0, 190));
    await recover(page, cipher);
    assert.match(await text(page, '#kr-headline'), /a legjobb kulcs: „Titok”\. A betűszámlálás kulcsát \(„TZtok”\) a szavak olvasása 1 lépésben javította\.$/);
    assert.equal(await page.locator('#kr-warnings').isHidden(), true);

    // Shorter still: the warning says that the letter counts could not settle it.
    await loadFile(page, companion(['encode', '-k', 'Titok'], testdata('hu-prose.txt').subarray(0, 90)));
    await page.getByRole('button', { name: 'Frissítés' }).click();
    await page.waitForFunction(() => !document.getElementById('kr-warnings').hidden);
    assert.match(await text(page, '#kr-warnings'), /^Kulcsbetűnként csak 1\d betű jut: ennyiből a betűgyakoriság nem dönt, a kulcsot a szavak olvasása adta\.$/);
    await recover(page, cipher);

    await page.getByRole('tab', { name: 'Eredmény' }).click();
    assert.match(await text(page, '#kr-lesson-lead'), /^A betűszámlálás kulcsa: „TZtok”, vele a szöveg: „.*”\nA szavak kulcsa: „Titok”, vele a szöveg: „A billentyűszűrés/);
    assert.deepEqual(await cells(page, '#kr-steps'), [['2.', '„Z”', '„i”', '644,8']]);
    assert.match(await page.locator('#kr-steps tbody tr').getAttribute('title'), /^1\. lépés: a 2\. kulcsbetű „Z” helyett „i”, a szöveg 644,8 egységgel jobban olvasható\.\nEgy egység: /);
});

test('a text too short is told, not guessed, and the candidates and columns stay empty', async (t) => {
    const page = await openPage(browser, t);
    await page.getByRole('textbox', { name: 'Inputszöveg' }).fill('Kéz, ló.');
    await page.getByRole('button', { name: 'Kulcsfejtés' }).click();
    await idle(page);
    assert.equal(
        await text(page, '#kr-headline'),
        'Inputszöveg, magyar ábécé, „Nullától-e?” nincs bejelölve: csak 5 betű van benne; a kulcsfejtéshez legalább 20 kell.',
    );
    assert.equal(await page.locator('#kr-candidates tr').count(), 0);
    assert.equal(await page.locator('#kr-columns .kr-column').count(), 0);
    assert.equal(await page.locator('#kr-length').isDisabled(), true);
});

test('the student\'s changes: a shift set by hand with its reason, a candidate, a typed key, another length', async (t) => {
    const page = await openPage(browser, t);
    const cipher = companion(['encode', '-k', 'Titok'], proseStart('hu-prose.txt', 420));
    await recover(page, cipher);
    await page.getByRole('tab', { name: 'Oszlopok' }).click();
    // The first key letter moved one place on: the key and its letter follow, and the row says why
    // it is not the tallest bar.
    await page.getByRole('combobox', { name: '1. kulcsbetű eltolása' }).selectOption('27');
    await page.waitForFunction(() => document.getElementById('kr-key').value === 'Uitok');
    assert.equal(await page.getByLabel('1. kulcsbetű: U').textContent(), 'U');
    assert.match(await page.locator('.kr-reason').first().textContent(), /^Nem a legmagasabb sáv betűje \(„T”\)/);
    // A screen reader hears the new letter and why.
    assert.match(await text(page, '#kr-announce'), /^1\. kulcsbetű: U Nem a legmagasabb sáv betűje/);
    assert.match(await text(page, '#kr-score'), /^pontszám: −\d+,\d{3}$/);

    // A candidate taken sets the columns to its letters.
    await page.getByRole('tab', { name: 'Eredmény' }).click();
    const second = page.locator('#kr-candidates .kr-candidate').nth(1);
    const secondKey = await second.textContent();
    await second.click();
    await page.waitForFunction((key) => document.getElementById('kr-key').value === key, secondKey);
    assert.equal(await text(page, '#kr-candidates tr.chosen td:first-child'), secondKey);
    await page.getByRole('tab', { name: 'Oszlopok' }).click();
    assert.equal(await page.locator('#kr-columns .kr-key-letter').first().textContent(), secondKey[0]);
    await page.getByRole('tab', { name: 'Eredmény' }).click();

    // A typed key: its score follows; an empty one has none and cannot be taken.
    const key = page.getByRole('textbox', { name: 'Kulcs:' });
    await key.fill('Titok');
    await page.waitForFunction((best) => document.getElementById('kr-score').textContent === `pontszám: ${best}`, crackRows([], cipher)[0][2]);
    await key.fill('');
    await page.waitForFunction(() => document.getElementById('kr-score').textContent === '');
    assert.equal(await page.getByRole('button', { name: 'Kulcs átvétele és visszafejtés' }).isDisabled(), true);

    // Another length: the chart marks it and the columns are as many.
    await page.getByRole('tab', { name: 'Kulcshossz' }).click();
    await page.getByRole('spinbutton', { name: 'Kulcshossz:' }).fill('10');
    await page.getByRole('spinbutton', { name: 'Kulcshossz:' }).press('Enter');
    await page.waitForFunction(() => document.getElementById('kr-key').value === 'TitokTitok');
    assert.match(await page.locator('#kr-coincidence svg').getAttribute('aria-label'), /^Az oszlopok egyezési indexe kulcshosszanként/);
    assert.equal(await page.locator('#kr-coincidence rect[fill="#d00000"]').count(), 2); // the bar and its legend
    await page.getByRole('tab', { name: 'Oszlopok' }).click();
    assert.equal(await page.locator('#kr-columns .kr-column').count(), 10);
});

test('a change in the main view shows when the view is entered again; a newer analysis supersedes a running one', async (t) => {
    const page = await openPage(browser, t);
    const cipher = companion(['encode', '-k', 'Titok'], proseStart('hu-prose.txt', 420));
    await recover(page, cipher);
    const before = await text(page, '#kr-headline');
    await page.getByRole('checkbox', { name: 'Magyar ABC?' }).uncheck();
    assert.equal(await text(page, '#kr-headline'), before, 'nothing changes while the student works in the main view');
    await page.getByRole('tab', { name: 'Kulcshossz' }).focus();
    await page.waitForFunction((old) => document.getElementById('kr-headline').textContent !== old && document.getElementById('key-recovery').getAttribute('aria-busy') === 'false', before);
    assert.match(await text(page, '#kr-headline'), /^Inputszöveg, angol ábécé/);

    // A long text's analysis, then at once a short one's: only the short one's result is shown.
    await page.getByRole('checkbox', { name: 'Magyar ABC?' }).check();
    const long = Buffer.concat(Array.from({ length: 4 }, () => testdata('hu-prose.txt')));
    await loadFile(page, companion(['encode', '-k', 'Hosszukulcs'], long));
    await page.getByRole('button', { name: 'Frissítés' }).click();
    await loadFile(page, cipher);
    await page.getByRole('button', { name: 'Frissítés' }).click();
    await idle(page);
    await page.waitForTimeout(300);
    assert.equal(await text(page, '#kr-headline'), before);
});

test('worksheets: the charts save as SVG and PNG, the tables copy as cells, the view prints its three pages alone', async (t) => {
    const page = await openPage(browser, t);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await recover(page, companion(['encode', '-k', 'Titok'], proseStart('hu-prose.txt', 420)));
    let download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Az oszlopok egyezési indexe kulcshosszanként: SVG mentése' }).click();
    assert.match(readFileSync(await (await download).path(), 'utf8'), /^<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"[\s\S]*a nyelv egyezési indexe/);
    download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Hány ismétlődés távolságát osztja a kulcshossz: PNG mentése' }).click();
    assert.deepEqual([...readFileSync(await (await download).path()).subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);

    await page.getByRole('button', { name: 'Ismétlődések: másolás' }).click();
    await page.waitForFunction(() => /vágólapra került/.test(document.getElementById('status').textContent));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const shown = await cells(page, '#kr-repeats');
    assert.equal(copied, ['Ismétlődés\tHelyek (karakter)\tTávolság\tOsztók', ...shown.map((row) => row.join('\t'))].join('\n') + '\n');

    await page.evaluate(() => {
        window.print = () => {
            window.printedPages = [...document.querySelectorAll('main > section')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id);
            window.printedPanels = [...document.querySelectorAll('#key-recovery [role="tabpanel"]')].filter((p) => getComputedStyle(p).display !== 'none').length;
        };
    });
    await page.emulateMedia({ media: 'print' });
    await page.locator('#kr-print').evaluate((button) => button.click());
    assert.deepEqual(await page.evaluate(() => window.printedPages), ['key-recovery']);
    assert.equal(await page.evaluate(() => window.printedPanels), 3);
});

test('hundreds of repeats: a hundred are shown, more on request, and a copy takes them all', async (t) => {
    const page = await openPage(browser, t);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const verse = 'Az ember küzdjön és bízva bízzék, mert a szél fúj és a víz folyik.\r\n';
    await recover(page, companion(['encode', '-k', 'Titok'], Buffer.from(verse.repeat(40), 'latin1')));
    const rows = page.locator('#kr-repeats tbody tr');
    assert.equal(await rows.count(), 100);
    await page.getByRole('button', { name: 'Ismétlődések: másolás' }).click();
    await page.waitForFunction(() => /vágólapra került/.test(document.getElementById('status').textContent));
    const all = (await page.evaluate(() => navigator.clipboard.readText())).trim().split('\n').length - 1;
    assert.ok(all > 200, `${all} repeats`);
    await page.getByRole('button', { name: 'Ismétlődések: továbbiak' }).click();
    assert.equal(await rows.count(), 200);
});

test('no accessibility violations on the view\'s three pages', async (t) => {
    const page = await openPage(browser, t);
    await recover(page, companion(['encode', '-k', 'Titok'], proseStart('hu-prose.txt', 420)));
    await page.evaluate(axeSource);
    for (const tab of ['Kulcshossz', 'Oszlopok', 'Eredmény']) {
        await page.getByRole('tab', { name: tab }).click();
        const violations = await page.evaluate(async () => {
            const results = await window.axe.run(document.getElementById('key-recovery'));
            return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        });
        assert.deepEqual(violations, [], tab);
    }
});
