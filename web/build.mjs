// Builds the one self-contained page: the worker (the emscripten module followed by worker.ts),
// the page's script with the worker's source inside, the style sheet, the program's icon and the
// guide, all inlined into page.html.
// Usage: node build.mjs MODULE_JS OUTPUT_HTML
import { build } from 'esbuild';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const [moduleJs, outputHtml] = process.argv.slice(2);
if (!moduleJs || !outputHtml) {
    console.error('usage: node build.mjs MODULE_JS OUTPUT_HTML');
    process.exit(2);
}

async function bundle(entry, define = {}) {
    const result = await build({
        entryPoints: [join(here, 'src', entry)],
        bundle: true,
        format: 'iife',
        target: ['chrome100', 'firefox102'],
        minify: true,
        write: false,
        define,
    });
    return result.outputFiles[0].text;
}

function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The guide: a title underlined with "=", numbered section titles, and blocks of lines kept as
// they are written (the file aligns its examples in columns).
function guideHtml(text) {
    const lines = text.replace(/\r\n?/g, '\n').split('\n');
    const blocks = [];
    let block = [];
    for (const line of [...lines, '']) {
        if (line.trim() !== '') {
            block.push(line);
            continue;
        }
        if (block.length > 0)
            blocks.push(block);
        block = [];
    }
    return blocks
        .map((b) => {
            if (b.length >= 2 && /^=+$/.test(b[b.length - 1].trim())) {
                const [first, ...rest] = b.slice(0, -1).map(escapeHtml);
                return `<h3>${first}</h3>` + (rest.length ? `<p class="lead">${rest.join('<br>')}</p>` : '');
            }
            if (b.length === 1 && /^\d+\.\s/.test(b[0]))
                return `<h4>${escapeHtml(b[0])}</h4>`;
            return `<pre>${escapeHtml(b.join('\n'))}</pre>`;
        })
        .join('\n');
}

const inlineScript = (js) => js.replace(/<\/(script)/gi, '<\\/$1');

const workerSource = readFileSync(moduleJs, 'utf8') + '\n' + (await bundle('worker.ts'));
const script = await bundle('main.ts', { WORKER_SOURCE: JSON.stringify(workerSource) });
const guide = guideHtml(new TextDecoder('windows-1250').decode(readFileSync(join(root, 'Zorvalin.inf'))));
const icon = 'data:image/svg+xml;base64,' + readFileSync(join(root, 'packaging/icons/titkositas.svg')).toString('base64');
const style = readFileSync(join(here, 'src/style.css'), 'utf8');

const parts = { '/*ICON*/': icon, '/*STYLE*/': style, '/*GUIDE*/': guide, '/*SCRIPT*/': inlineScript(script) };
const html = readFileSync(join(here, 'src/page.html'), 'utf8').replace(
    /\/\*(ICON|STYLE|GUIDE|SCRIPT)\*\//g,
    (placeholder) => parts[placeholder],
);
writeFileSync(outputHtml, html);
