// Builds the default US sample (data/c/fltsim5/usa/) from the full descriptions
// (data/full/fltsim5/usa/), keeping the airports a 1:1,000,000 chart shows. The rule is in README.md;
// every other record (VOR, ILS, markers, NDB) is kept as it is. A pure function of the input.
//
//   node data/extract/thin_usa.mjs [--in data/full/fltsim5/usa] [--out data/c/fltsim5/usa]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HARD_SURFACES = new Set(['1', '2']); // concrete, asphalt in the description's codes
const MIN_HARD_LENGTH_FT = 3000;

function field(line, key) {
  const m = new RegExp(`(?:^|\\s)${key}=("[^"]*"|\\S+)`).exec(line);
  return m ? m[1].replace(/^"|"$/g, '') : undefined;
}

// An airport block: its "airport" line and the "atis" and "runway" lines after it.
export function keepAirport(block) {
  const name = field(block[0], 'name') ?? '';
  const ident = (/\[([^\]]+)\]\s*$/.exec(name) ?? [])[1] ?? '';
  if (/^[A-Z]{4}$/.test(ident)) return true; // an identifier of the ICAO form
  if (block.some((line) => line.startsWith('atis '))) return true;
  return block.some((line) => line.startsWith('runway ') && HARD_SURFACES.has(field(line, 'surface')) &&
    Number(field(line, 'length')) >= MIN_HARD_LENGTH_FT);
}

export function thinDescription(text) {
  const lines = text.split('\n');
  const out = [];
  let kept = 0, total = 0;
  let countLine = -1;
  for (let i = 0; i < lines.length;) {
    const line = lines[i];
    if (line.startsWith('# airports: ')) countLine = out.length;
    if (!line.startsWith('airport ')) {
      out.push(line);
      i++;
      continue;
    }
    const block = [line];
    for (i++; i < lines.length && (lines[i].startsWith('atis ') || lines[i].startsWith('runway ')); i++)
      block.push(lines[i]);
    total++;
    if (keepAirport(block)) {
      kept++;
      out.push(...block);
    }
  }
  if (countLine >= 0) out[countLine] = `# airports: ${kept} of ${total} (the chart sample; data/full/fltsim5/usa has them all)`;
  return { text: out.join('\n'), kept, total };
}

function main(argv) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  let input = path.join(here, '..', 'full', 'fltsim5', 'usa');
  let output = path.join(here, '..', 'c', 'fltsim5', 'usa');
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--in') input = argv[++i];
    else if (argv[i] === '--out') output = argv[++i];
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  fs.mkdirSync(output, { recursive: true });
  for (const name of fs.readdirSync(input).filter((n) => n.endsWith('.txt')).sort()) {
    const { text, kept, total } = thinDescription(fs.readFileSync(path.join(input, name), 'utf8'));
    fs.writeFileSync(path.join(output, name), text);
    console.log(`${name}: ${kept} of ${total} airports`);
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main(process.argv.slice(2));
