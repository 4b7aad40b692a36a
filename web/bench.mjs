// Prints the browser edition's figures in Chromium (a benchmark, not a test): the file's size, how
// soon the page is ready when opened from disk, the module's transform of 10 MB bytes-in to
// bytes-out, the time from the click to the output shown for 1 MB and 10 MB, the time from the
// click on "Kulcsfejtés" to the key recovery shown for 300 letters and 1 MB, and the longest task
// of the page's main thread meanwhile.
// Usage: node bench.mjs [PAGE]   (default: ../build-web/titkositas.html)
// The step view's figures over 5 MB (opening it, jumping to the last character) come first.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const pagePath = resolve(process.argv[2] ?? new URL('../build-web/titkositas.html', import.meta.url).pathname);
const html = readFileSync(pagePath);
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
console.log(`file: ${kb(html.length)}, gzipped ${kb(gzipSync(html, { level: 9 }).length)}`);

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const readyTimes = [];
for (let run = 0; run < 5; ++run) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForSelector('html[data-ready]');
    readyTimes.push(await page.evaluate(() => performance.getEntriesByName('titkositas-ready')[0].startTime));
    await page.close();
}
console.log(`ready after opening from disk: median ${median(readyTimes).toFixed(0)} ms (${readyTimes.map((t) => t.toFixed(0)).join(', ')})`);

const page = await browser.newPage({ viewport: { width: 1366, height: 900 } });
await page.goto(pathToFileURL(pagePath).href);
await page.waitForSelector('html[data-ready]');

// A text of `size` bytes: Hungarian words in lines of about 70 characters.
function sampleText(size) {
    const words = 'Árvíztűrő tükörfúrógép, a kéz és a ló; Őszi szél fúj. Gyors barna róka ugrik.'.split(' ');
    const lines = [];
    let length = 0;
    for (let i = 0; length < size; ++i) {
        const line = Array.from({ length: 10 }, (_, j) => words[(i + j) % words.length]).join(' ');
        lines.push(line);
        length += line.length + 1;
    }
    return lines.join('\n');
}

// Windows-1250 bytes of a text, through the inverse of Node's own decoder.
function cp1250(text) {
    const byteOf = new Map();
    for (let b = 0; b < 256; ++b)
        byteOf.set(new TextDecoder('windows-1250').decode(Uint8Array.of(b)), b);
    return Buffer.from([...text].map((c) => byteOf.get(c)));
}

const worker = page.workers()[0];
const transformMs = await worker.evaluate(async () => {
    const core = await createCoreModule();
    const text = new Uint8Array(10 * 1024 * 1024);
    for (let i = 0; i < text.length; ++i)
        text[i] = i % 71 === 70 ? 10 : 0x41 + (i % 58);
    const key = new Uint8Array([0x4b, 0x75, 0x6c, 0x63, 0x73]);
    const times = [];
    for (let run = 0; run < 5; ++run) {
        const start = performance.now();
        core.inputBuffer(text.length).set(text);
        core.transformInput(key, { hungarian: true, fromZero: false, direction: 1 }).slice();
        times.push(performance.now() - start);
    }
    return times;
});
console.log(
    `10 MB transform, bytes in to bytes out (module in the worker): median ${median(transformMs).toFixed(0)} ms, ` +
        `best ${Math.min(...transformMs).toFixed(0)} ms`,
);

// The step view over 5 MB: from the click on "Lépésenként..." to its first step shown, and from End
// to the last character's step shown; the text is held in the worker, so neither walks it.
await page.fill('#key', 'Kulcs');
await page.focus('#output'); // out of the key field while the input is empty: nothing is encoded
const stepText = cp1250(sampleText(5 * 1024 * 1024));
const lastIndex = stepText.filter((b) => b !== 10).length - 1;
const stepRuns = [];
for (let run = 0; run < 5; ++run) {
    // Read anew for each run: the view hands the worker a text it does not hold yet.
    await page.evaluate(() => (document.getElementById('status').textContent = ''));
    await page.setInputFiles('#file', { name: 'lepesek.txt', mimeType: 'text/plain', buffer: stepText });
    await page.waitForFunction(() => /beolvasva/.test(document.getElementById('status').textContent));
    stepRuns.push(
        await page.evaluate(
            (last) =>
                new Promise((done) => {
                    let longest = 0;
                    const tasks = new PerformanceObserver((list) => {
                        for (const entry of list.getEntries())
                            longest = Math.max(longest, entry.duration);
                    });
                    tasks.observe({ type: 'longtask' });
                    const strip = document.getElementById('steps-strip');
                    // Resolves once the strip shows character `index` and that frame is painted (`start`: when the
                    // timing began).
                    const shownAt = (index, start) =>
                        new Promise((resolve) => {
                            new MutationObserver((_, observer) => {
                                if (strip.querySelector('td.current')?.dataset.index !== String(index))
                                    return;
                                observer.disconnect();
                                requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
                            }).observe(strip, { childList: true });
                        });
                    document.getElementById('steps-close').click();
                    strip.replaceChildren(); // the last run's strip is not the new text's
                    const section = document.getElementById('steps');
                    let start = performance.now();
                    const opened = shownAt(0, start);
                    document.getElementById('steps-open').click();
                    opened.then((open) => {
                        start = performance.now();
                        const jumped = shownAt(last, start);
                        section.dispatchEvent(new KeyboardEvent('keydown', { key: 'End', bubbles: true }));
                        jumped.then((jump) => {
                            // Back to the start for the next run's opening.
                            const back = shownAt(0, performance.now());
                            section.dispatchEvent(new KeyboardEvent('keydown', { key: 'Home', bubbles: true }));
                            back.then(() => {
                                // Shown again over the same text: the worker still holds it.
                                document.getElementById('steps-close').click();
                                strip.replaceChildren();
                                const reopened = shownAt(0, performance.now());
                                document.getElementById('steps-open').click();
                                reopened.then((reopen) =>
                                    setTimeout(() => {
                                        tasks.disconnect();
                                        done({ open, jump, reopen, longest });
                                    }, 100),
                                );
                            });
                        });
                    });
                }),
            lastIndex,
        ),
    );
}
console.log(
    `step view over 5 MB: open median ${median(stepRuns.map((r) => r.open)).toFixed(0)} ms, best ${Math.min(...stepRuns.map((r) => r.open)).toFixed(0)} ms ` +
        `(${stepRuns.map((r) => r.open.toFixed(0)).join(', ')}), jump to the last character median ` +
        `${median(stepRuns.map((r) => r.jump)).toFixed(0)} ms, best ${Math.min(...stepRuns.map((r) => r.jump)).toFixed(0)} ms ` +
        `(${stepRuns.map((r) => r.jump.toFixed(0)).join(', ')}), ` +
        `shown again over the same text median ${median(stepRuns.map((r) => r.reopen)).toFixed(0)} ms; ` +
        `longest main-thread task: ${Math.max(...stepRuns.map((r) => r.longest)).toFixed(0)} ms (0: none over 50 ms)`,
);
await page.click('#steps-close');

await page.fill('#key', 'Kulcs');
for (const megabytes of [1, 10]) {
    // Opened as a file, as a long text comes to the page.
    await page.setInputFiles('#file', { name: 'hosszu.txt', mimeType: 'text/plain', buffer: cp1250(sampleText(megabytes * 1024 * 1024)) });
    await page.waitForFunction(() => /beolvasva/.test(document.getElementById('status').textContent));
    const runs = [];
    for (let run = 0; run < 3; ++run) {
        runs.push(
            await page.evaluate(
                () =>
                    new Promise((done) => {
                        const status = document.getElementById('status');
                        status.textContent = '';
                        let longest = 0;
                        const tasks = new PerformanceObserver((list) => {
                            for (const entry of list.getEntries())
                                longest = Math.max(longest, entry.duration);
                        });
                        tasks.observe({ type: 'longtask' });
                        const start = performance.now();
                        new MutationObserver((_, observer) => {
                            if (!status.textContent.startsWith('Kódolva'))
                                return;
                            observer.disconnect();
                            // Shown: the frame after the output was set has been painted.
                            requestAnimationFrame(() =>
                                setTimeout(() => {
                                    const shown = performance.now() - start;
                                    setTimeout(() => {
                                        tasks.disconnect();
                                        done({ shown, longest });
                                    }, 200);
                                }),
                            );
                        }).observe(status, { childList: true, characterData: true, subtree: true });
                        document.getElementById('encode').click();
                    }),
            ),
        );
    }
    console.log(
        `${megabytes} MB, click to output shown: median ${median(runs.map((r) => r.shown)).toFixed(0)} ms; ` +
            `longest main-thread task: ${Math.max(...runs.map((r) => r.longest)).toFixed(0)} ms (0: none over 50 ms)`,
    );
}

// Key recovery: the ciphertext made by the page itself (encoded, then copied to the input), the
// view opened again for each run.
const prose = readFileSync(new URL('../analysis/testdata/hu-prose.txt', import.meta.url));
const recoveryTexts = [
    ['300 letters', prose.subarray(0, prose.indexOf(0x0a, 370) + 1)],
    ['1 MB', cp1250(sampleText(1024 * 1024))],
];
for (const [name, plain] of recoveryTexts) {
    await page.setInputFiles('#file', { name: 'nyilt.txt', mimeType: 'text/plain', buffer: plain });
    await page.waitForFunction(() => /beolvasva/.test(document.getElementById('status').textContent));
    await page.fill('#key', 'Titok');
    await page.click('#encode');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Kódolva'));
    await page.click('#output-to-input');
    const runs = [];
    for (let run = 0; run < 3; ++run) {
        runs.push(
            await page.evaluate(
                () =>
                    new Promise((done) => {
                        const view = document.getElementById('key-recovery');
                        let longest = 0;
                        const tasks = new PerformanceObserver((list) => {
                            for (const entry of list.getEntries())
                                longest = Math.max(longest, entry.duration);
                        });
                        tasks.observe({ type: 'longtask' });
                        const start = performance.now();
                        new MutationObserver((_, observer) => {
                            if (view.getAttribute('aria-busy') !== 'false')
                                return;
                            observer.disconnect();
                            requestAnimationFrame(() =>
                                setTimeout(() => {
                                    const shown = performance.now() - start;
                                    const key = document.getElementById('kr-key').value;
                                    setTimeout(() => {
                                        tasks.disconnect();
                                        done({ shown, longest, key });
                                    }, 200);
                                }),
                            );
                        }).observe(view, { attributes: true, attributeFilter: ['aria-busy'] });
                        document.getElementById('key-recovery-open').click();
                    }),
            ),
        );
    }
    console.log(
        `key recovery of ${name}, click to answer shown: median ${median(runs.map((r) => r.shown)).toFixed(0)} ms ` +
            `(key "${runs[0].key}"); longest main-thread task: ${Math.max(...runs.map((r) => r.longest)).toFixed(0)} ms (0: none over 50 ms)`,
    );
}
await browser.close();
