// The letter counts, the guide and the page's accessibility: the tables as the companion's
// `stats` prints them (also after a sort by a column title), the guide from the program's own
// file, no axe-core violations on any view, and encoding and saving by keyboard alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { companion, cp1250, launchChromium, loadFile, openPage, statusSays } from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function tableCells(page, side) {
    return page.locator(`#table-${side} table`).evaluate((table) =>
        [...table.rows].map((row) => [...row.cells].map((cell) => cell.textContent).join('\t') + '\n').join(''),
    );
}

async function axeViolations(page) {
    await page.evaluate(axeSource);
    return page.evaluate(async () => {
        const results = await window.axe.run(document);
        return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
}

let browser;
before(async () => {
    browser = await launchChromium();
});
after(() => browser.close());

test('letter tables equal the companion\'s stats, in letter order and sorted by a clicked column', async (t) => {
    const page = await openPage(browser, t);
    const input = cp1250('Árvíztűrő Tükörfúrógép\r\nAz Ész és a Zene, kéz a kézben.\r\nQQ xx YY w\r\n');
    await loadFile(page, input);
    await page.getByRole('textbox', { name: 'Kulcs' }).fill('Kulcs');
    await page.getByRole('button', { name: 'Kódolás', exact: true }).click();
    await statusSays(page, /^Kódolva/);
    const output = companion(['encode', '-k', 'Kulcs'], input);

    await page.getByRole('button', { name: 'Egyebek...' }).click();
    await page.locator('#table-output table').waitFor();
    assert.equal(await tableCells(page, 'input'), companion(['stats'], input).toString());
    assert.equal(await tableCells(page, 'output'), companion(['stats'], output).toString());

    for (const column of [1, 2, 3]) {
        await page.getByRole('button', { name: 'Egyebek...' }).click();
        await page.locator('#table-input table').waitFor();
        const title = ['NagyDb', 'KisDb', 'Nagy+KisDb'][column - 1];
        await page.locator('#table-input').getByRole('button', { name: title, exact: true }).click();
        await page.locator('#table-input th.sorted').waitFor();
        assert.equal(await tableCells(page, 'input'), companion(['stats', '--sort', String(column)], input).toString(), title);
    }
});

test('the charts draw the combined counts, red for the input and blue for the output, and save as SVG', async (t) => {
    const page = await openPage(browser, t);
    await page.getByRole('textbox', { name: 'Inputszöveg' }).fill('AAab');
    await page.getByRole('button', { name: 'Betűgyakoriság' }).click();
    const chart = page.locator('#chart-input svg');
    await chart.waitFor();
    assert.match(await chart.getAttribute('aria-label'), /^Input Gyakoriságdiagram: A 3, B 1, C 0/);
    assert.equal(await chart.locator('rect[fill="#ff0000"]').count(), 26);
    assert.equal(await page.locator('#chart-output').isHidden(), true);
    const download = page.waitForEvent('download');
    await page.locator('#chart-input').getByRole('button', { name: 'SVG mentése' }).click();
    assert.match(readFileSync(await (await download).path(), 'utf8'), /^<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
});

test('worksheets: a chart saves as PNG, a table copies as the companion\'s tab-separated cells', async (t) => {
    const page = await openPage(browser, t);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const text = 'Kéz, ló\nAz Ész';
    await page.getByRole('textbox', { name: 'Inputszöveg' }).fill(text);
    await page.getByRole('button', { name: 'Betűgyakoriság' }).click();
    await page.locator('#chart-input svg').waitFor();
    const download = page.waitForEvent('download');
    await page.locator('#chart-input').getByRole('button', { name: 'PNG mentése' }).click();
    const png = readFileSync(await (await download).path());
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    await page.getByRole('button', { name: 'Egyebek...' }).click();
    await page.locator('#table-input').getByRole('button', { name: 'Másolás' }).click();
    await statusSays(page, /vágólapra került/);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), companion(['stats'], cp1250(text)).toString());
});

test('the guide shows the program\'s own file', async (t) => {
    const page = await openPage(browser, t);
    await page.getByRole('button', { name: 'Tájékoztató' }).click();
    const guide = readFileSync(new URL('../../Zorvalin.inf', import.meta.url));
    const firstSection = new TextDecoder('windows-1250').decode(guide).split(/\r\n/).find((line) => /^1\. /.test(line));
    await page.getByRole('heading', { name: firstSection }).waitFor();
    await page.getByRole('button', { name: 'Elolvastam' }).click();
    assert.equal(await page.locator('#guide').isHidden(), true);
});

test('no accessibility violations on any view, at tablet and desktop width', async (t) => {
    for (const viewport of [{ width: 768, height: 1024 }, { width: 1366, height: 900 }]) {
        const page = await openPage(browser, t, viewport);
        assert.deepEqual(await axeViolations(page), [], 'main view');
        await page.getByRole('textbox', { name: 'Inputszöveg' }).fill('Kéz, ló');
        await page.getByRole('button', { name: 'Betűgyakoriság' }).click();
        await page.locator('#chart-input svg').waitFor();
        assert.deepEqual(await axeViolations(page), [], 'charts');
        await page.getByRole('button', { name: 'Egyebek...' }).click();
        await page.locator('#table-input table').waitFor();
        assert.deepEqual(await axeViolations(page), [], 'tables');
        await page.getByRole('button', { name: 'Tájékoztató' }).click();
        assert.deepEqual(await axeViolations(page), [], 'guide');
    }
});

test('keyboard alone: type, encode with Enter in the key field, save with the focused button', async (t) => {
    const page = await openPage(browser, t);
    await page.keyboard.press('Tab'); // the key field comes first
    assert.equal(await page.evaluate(() => document.activeElement.id), 'key');
    await page.keyboard.type('AB');
    for (let i = 0; i < 10 && (await page.evaluate(() => document.activeElement.id)) !== 'input'; ++i)
        await page.keyboard.press('Tab');
    await page.keyboard.type('Kéz, ló');
    await page.keyboard.press('Shift+Tab');
    for (let i = 0; i < 10 && (await page.evaluate(() => document.activeElement.id)) !== 'key'; ++i)
        await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    await statusSays(page, /^Kódolva/);
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(outline, 'none', 'the focus is visible');
    for (let i = 0; i < 12 && (await page.evaluate(() => document.activeElement.id)) !== 'save'; ++i)
        await page.keyboard.press('Tab');
    const download = page.waitForEvent('download');
    await page.keyboard.press('Enter');
    assert.deepEqual(readFileSync(await (await download).path()), companion(['encode', '-k', 'AB'], cp1250('Kéz, ló')));
});
