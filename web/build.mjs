// Builds the one self-contained page: the two workers' sources (an emscripten module followed by
// worker.ts: the main view's with the core module, the key-recovery view's with the lessons module),
// the page's script, the style sheet, the program's icon and the guide, all inlined into page.html.
// Usage: node build.mjs CORE_MODULE_JS LESSONS_MODULE_JS OUTPUT_HTML
import { build } from 'esbuild';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const [coreJs, lessonsJs, outputHtml] = process.argv.slice(2);
if (!coreJs || !lessonsJs || !outputHtml) {
    console.error('usage: node build.mjs CORE_MODULE_JS LESSONS_MODULE_JS OUTPUT_HTML');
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

const worker = await bundle('worker.ts');
const workerSource = (moduleJs) => readFileSync(moduleJs, 'utf8') + '\n' + worker;
const script = await bundle('main.ts');
const guide = guideHtml(new TextDecoder('windows-1250').decode(readFileSync(join(root, 'Zorvalin.inf'))));
const icon = 'data:image/svg+xml;base64,' + readFileSync(join(root, 'packaging/icons/titkositas.svg')).toString('base64');
const style = readFileSync(join(here, 'src/style.css'), 'utf8');

// The workers' sources stand in script elements the page does not run, so the page's own script stays
// small and starts at once; a worker's script is made from its element when the worker starts.
const parts = {
    '/*ICON*/': icon,
    '/*STYLE*/': style,
    '/*GUIDE*/': guide,
    '/*CORE_WORKER*/': inlineScript(workerSource(coreJs)),
    '/*LESSONS_WORKER*/': inlineScript(workerSource(lessonsJs)),
    '/*SCRIPT*/': inlineScript(script),
};
const html = readFileSync(join(here, 'src/page.html'), 'utf8').replace(
    /\/\*(ICON|STYLE|GUIDE|CORE_WORKER|LESSONS_WORKER|SCRIPT)\*\//g,
    (placeholder) => parts[placeholder],
);
writeFileSync(outputHtml, html);
