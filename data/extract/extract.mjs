#!/usr/bin/env node
// Builds Pelmar's bundled sample data from FlightGear's airport and navaid data:
//   c/fltsim5/scenery/chicago.txt   Chicago region scenery description
//   full/fltsim5/usa/usa_wNNN.txt   contiguous United States in 10-degree longitude tiles, every airport
//   c/fltsim5/usa/usa_wNNN.txt      the same with the airports a chart shows (thin_usa.mjs)
//   magvar/wmm2025.var              magnetic variation grid (WMM2025)
//   arpt_ids.txt                    airport identifiers by position, worldwide
// Usage: node data/extract/extract.mjs --apt apt.dat.gz --nav nav.dat.gz [--out DATA_DIR] [--check]
// The output is a pure function of the inputs: no clocks, no locale, stable ordering.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { calculateMagVarForDecimalYear } from 'magvar';
import { thinDescription } from './thin_usa.mjs';

const FT_PER_M = 1 / 0.3048;
const FT_PER_NM = 6076.1;
const EARTH_RADIUS_NM = 3440.065;
const VARIATION_EPOCH = 2026.0; // 2026-01-01
const VARIATION_DATE_TEXT = '2026-01-01';

const CHICAGO = { name: 'chicago', north: 43.5, south: 40.5, east: -86.0, west: -89.5 };
const USA = { north: 50, south: 24, east: -66, west: -125 };
const USA_TILE_WIDTH = 10;

// ---------------------------------------------------------------------------------------------
// Small helpers

const rad = (d) => (d * Math.PI) / 180;
const deg = (r) => (r * 180) / Math.PI;
const norm360 = (a) => ((a % 360) + 360) % 360;

function fixed(value, decimals) {
  const text = value.toFixed(decimals);
  return /^-0\.?0*$/.test(text) ? text.slice(1) : text;
}

// Great-circle initial course in degrees true, spherical earth.
function initialCourse(lat1, lon1, lat2, lon2) {
  const p1 = rad(lat1), p2 = rad(lat2), dl = rad(lon2 - lon1);
  const y = Math.sin(dl) * Math.cos(p2);
  const x = Math.cos(p1) * Math.sin(p2) - Math.sin(p1) * Math.cos(p2) * Math.cos(dl);
  return norm360(deg(Math.atan2(y, x)));
}

function haversineNm(lat1, lon1, lat2, lon2) {
  const p1 = rad(lat1), p2 = rad(lat2);
  const a = Math.sin((p2 - p1) / 2) ** 2 + Math.cos(p1) * Math.cos(p2) * Math.sin(rad(lon2 - lon1) / 2) ** 2;
  return 2 * EARTH_RADIUS_NM * Math.asin(Math.min(1, Math.sqrt(a)));
}

// Vincenty's inverse on WGS 84: runway lengths want better than the sphere's 0.5 %.
function ellipsoidDistanceM(lat1, lon1, lat2, lon2) {
  const a = 6378137, f = 1 / 298.257223563, b = a * (1 - f);
  const L = rad(lon2 - lon1);
  const U1 = Math.atan((1 - f) * Math.tan(rad(lat1)));
  const U2 = Math.atan((1 - f) * Math.tan(rad(lat2)));
  const sinU1 = Math.sin(U1), cosU1 = Math.cos(U1), sinU2 = Math.sin(U2), cosU2 = Math.cos(U2);
  let lambda = L;
  for (let i = 0; i < 200; i++) {
    const sinL = Math.sin(lambda), cosL = Math.cos(lambda);
    const sinSigma = Math.hypot(cosU2 * sinL, cosU1 * sinU2 - sinU1 * cosU2 * cosL);
    if (sinSigma === 0) return 0;
    const cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosL;
    const sigma = Math.atan2(sinSigma, cosSigma);
    const sinAlpha = (cosU1 * cosU2 * sinL) / sinSigma;
    const cos2Alpha = 1 - sinAlpha * sinAlpha;
    const cos2SigmaM = cos2Alpha === 0 ? 0 : cosSigma - (2 * sinU1 * sinU2) / cos2Alpha;
    const C = (f / 16) * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
    const prev = lambda;
    lambda = L + (1 - C) * f * sinAlpha *
      (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    if (Math.abs(lambda - prev) < 1e-12) {
      const u2 = (cos2Alpha * (a * a - b * b)) / (b * b);
      const A = 1 + (u2 / 16384) * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
      const B = (u2 / 1024) * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
      const dSigma = B * sinSigma * (cos2SigmaM + (B / 4) * (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
        (B / 6) * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
      return b * A * (sigma - dSigma);
    }
  }
  return haversineNm(lat1, lon1, lat2, lon2) * 1852; // antipodal non-convergence; never for runways
}

// East/north offset in feet of a point from an origin (flat, good to a few miles).
function offsetFt(lat0, lon0, lat, lon) {
  const north = (lat - lat0) * 60 * FT_PER_NM;
  const east = (lon - lon0) * 60 * FT_PER_NM * Math.cos(rad(lat0));
  return { east, north };
}

// West-positive variation (magnetic = true + variation) from WMM2025 at the fixed epoch.
function wmmVariationWest(lat, lon) {
  return -calculateMagVarForDecimalYear(VARIATION_EPOCH, lat, lon, 0);
}

function toAscii(text) {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^\x20-\x7e]/g, '');
}

function readGzLines(file) {
  return zlib.gunzipSync(fs.readFileSync(file)).toString('utf8').split(/\r?\n/);
}

const inBox = (box, lat, lon) => lat >= box.south && lat <= box.north && lon >= box.west && lon <= box.east;

// ---------------------------------------------------------------------------------------------
// Names

const KEEP_UPPER = new Set([
  'AAF', 'AB', 'AF', 'AFB', 'AFS', 'AHP', 'ANGB', 'ARB', 'ARS', 'CFB', 'II', 'III', 'IV', 'JRB', 'LLC',
  'MCAF', 'MCAS', 'MCOLF', 'NAF', 'NALF', 'NAS', 'NAWS', 'NOLF', 'NS', 'OLF', 'RAF', 'STOL', 'UK', 'US',
  'USA', 'USAF', 'VI', 'VOR',
]);

const MINOR_WORDS = new Set(['of', 'at', 'the', 'in', 'and', 'on', 'by', 'for']);

// Words that name the kind of place rather than the place; the old simulator left "Airport" out.
const DROP_WORDS = new Set(['airport', 'arpt', 'aprt']);

const STANDARD_WORDS = new Map([
  ['international', 'Intl'], ['intl', 'Intl'], ['regional', 'Rgnl'], ['rgnl', 'Rgnl'],
  ['municipal', 'Muni'], ['muni', 'Muni'],
]);

// Applied one at a time, only while a name is still too long.
const SHORTER_WORDS = [
  ['county', 'Co'], ['memorial', 'Meml'], ['field', 'Fld'], ['airfield', 'Afld'], ['airpark', 'Apk'],
  ['national', 'Natl'], ['saint', 'St'], ['mount', 'Mt'], ['fort', 'Ft'], ['lake', 'Lk'],
  ['executive', 'Exec'], ['industrial', 'Indl'], ['university', 'Univ'], ['north', 'N'],
  ['south', 'S'], ['east', 'E'], ['west', 'W'], ['private', 'Pvt'], ['landing', 'Ldg'],
];

function titleWord(word) {
  if (KEEP_UPPER.has(word)) return word;
  const lower = word.toLowerCase();
  let out = '';
  let startOfPart = true;
  for (let i = 0; i < lower.length; i++) {
    const c = lower[i];
    out += startOfPart && /[a-z]/.test(c) ? c.toUpperCase() : c;
    if (/[a-z0-9]/.test(c)) startOfPart = false;
    // O'Hare, D'Arcy, Chain-O-Lakes, Wilkes-Barre; but Bob's stays Bob's
    if (c === '-' || c === '/' || c === '(' || c === '.' || c === '&') startOfPart = true;
    if (c === "'" && i === 1) startOfPart = true;
  }
  if (/^Mc[a-z]{2,}/.test(out)) out = 'Mc' + out[2].toUpperCase() + out.slice(3);
  return out;
}

// The scenery reader cuts a name at its last capital 'R' when "Runway" or "Rwy" starts there;
// a lower-case word keeps the name (and its identifier) whole.
function protectRunwayWord(name) {
  const at = name.lastIndexOf('R', name.length - 2);
  if (at > 0 && (name.startsWith('Runway', at) || name.startsWith('Rwy', at))) {
    return name.slice(0, at) + 'r' + name.slice(at + 1);
  }
  return name;
}

// "CHICAGO OHARE INTL" -> "Chicago Ohare Intl"; at most 30 characters.
function airportName(raw) {
  let text = toAscii(raw).replace(/\[[^\]]*\]/g, ' ').replace(/[\[\]"\\]/g, ' ');
  const hasLower = /[a-z]/.test(text);
  let words = text.split(/\s+/).filter(Boolean);
  words = words.filter((w) => !DROP_WORDS.has(w.toLowerCase()));
  words = words.map((w) => {
    const standard = STANDARD_WORDS.get(w.toLowerCase());
    if (standard) return standard;
    return hasLower ? w : titleWord(w);
  });
  while (words.length && /^[-/&,]$/.test(words[words.length - 1])) words.pop();
  while (words.length && /^[-/&,]$/.test(words[0])) words.shift();
  if (!hasLower) words = words.map((w, i) => (i > 0 && MINOR_WORDS.has(w.toLowerCase()) ? w.toLowerCase() : w));
  let name = words.join(' ');
  if (name.length > 30) name = name.replace(/\s*\([^)]*\)/g, '');
  for (const [long, short] of SHORTER_WORDS) {
    if (name.length <= 30) break;
    name = name.split(' ').map((w) => (w.toLowerCase() === long ? short : w)).join(' ');
  }
  if (name.length > 30) {
    const cut = name.lastIndexOf(' ', 30);
    name = (cut >= 12 ? name.slice(0, cut) : name.slice(0, 30)).replace(/[\s\-/&,]+$/, '');
    name = name.replace(/\s*\([^)]*$/, '');
    while (/ \S+$/.test(name) && MINOR_WORDS.has(name.slice(name.lastIndexOf(' ') + 1).toLowerCase())) {
      name = name.slice(0, name.lastIndexOf(' '));
    }
  }
  return protectRunwayWord(name);
}

function fitWords(text, max) {
  if (text.length <= max) return text;
  const cut = text.lastIndexOf(' ', max);
  return (cut > 0 ? text.slice(0, cut) : text.slice(0, max)).replace(/[\s\-/&,]+$/, '');
}

// Words that say what kind of airport it is; an ILS name drops them first when short of room.
const KIND_WORDS = new Set(['INTL', 'RGNL', 'MUNI', 'CO', 'COUNTY', 'FLD', 'FIELD', 'MEML', 'MEMORIAL',
  'AIRPARK', 'APK', 'AFLD', 'AIRFIELD', 'EXEC', 'EXECUTIVE', 'STATE', 'CITY', 'AB', 'AFB', 'ARB', 'AAF']);

function shortPlaceName(name, max) {
  const words = toAscii(name).toUpperCase().split(/\s+/).filter(Boolean);
  for (let i = words.length - 1; i > 0 && words.join(' ').length > max; i--) {
    if (KIND_WORDS.has(words[i])) words.splice(i, 1);
  }
  return words.join(' ');
}

function navaidBaseName(words, suffixes) {
  const list = [...words];
  while (list.length > 1 && suffixes.includes(list[list.length - 1].toUpperCase())) list.pop();
  return toAscii(list.join(' ')).toUpperCase().replace(/["\\]/g, "'").replace(/\s+/g, ' ').trim();
}

// ---------------------------------------------------------------------------------------------
// apt.dat

// FS5 surface codes: 0 mud, 1 concrete, 2 asphalt, 3 and 4 grass.
const SURFACE = { 1: 2, 2: 1, 3: 3, 4: 0, 5: 4, 12: 0, 14: 4, 15: 2 };

// apt.dat approach lights -> [FS5 type, sequenced flashers]. Flasher counts are the real ones;
// the program only asks whether there are any, except for RAIL-style dot rows.
const APPROACH = {
  0: [0, 0],
  1: [6, 15], // ALSF-I
  2: [7, 15], // ALSF-II
  3: [6, 0], // Calvert: high-intensity precision system, nearest is ALSF-1
  4: [7, 0], // Calvert ILS Cat II/III
  5: [5, 5], // SSALR
  6: [4, 3], // SSALF
  7: [4, 0], // SALS
  8: [3, 5], // MALSR
  9: [2, 3], // MALSF
  10: [2, 0], // MALS
  11: [8, 0], // ODALS
  12: [1, 5], // RAIL alone: a row of flashers
};

// Markings from apt.dat's runway category (0 none, 1 visual, 2 non-precision, 3 precision,
// 4/5 the UK forms). Bits: 1 edge, 2 threshold, 4 touchdown, 16 centreline, 32 designator, 64 fixed distance.
const MARKINGS = { 0: 0, 1: 16 | 32, 2: 2 | 16 | 32 | 64, 3: 1 | 2 | 4 | 16 | 32 | 64, 4: 2 | 16 | 32 | 64, 5: 1 | 2 | 4 | 16 | 32 | 64 };
const MARKING_RANK = { 0: 0, 1: 1, 2: 2, 4: 2, 3: 3, 5: 3 };

// Row-21 light types -> [bar count - 1, spacing of the boxes in feet].
// A tri-colour VASI is a single unit; it is shown as the smallest VASI the format can hold.
const VASI = { 1: [1, 700], 2: [3, 30], 3: [3, 30], 4: [3, 30], 5: [1, 30] };

function parseDesignator(text) {
  const m = /^0*(\d{1,2})([LRC]?)[A-Z]?$/.exec(text);
  if (!m) return { number: 0, side: '' };
  const number = Number(m[1]);
  return { number: number <= 63 ? number : 0, side: m[2] };
}

function parseApt(lines) {
  const airports = [];
  let current = null;
  let cycle = '';
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i];
    if (i < 3 && !cycle) {
      const m = /data cycle ([0-9.]+)/.exec(line);
      if (m) cycle = m[1];
    }
    const f = line.trim().split(/\s+/);
    const code = f[0];
    if (code === '1' || code === '16' || code === '17') {
      current = null;
      if (code !== '1') continue;
      current = {
        elevFt: Number(f[1]), ident: f[4], rawName: f.slice(5).join(' '),
        closed: f[5] === '[X]', runways: [], lights: [], atis: [], other: [],
      };
      airports.push(current);
    } else if (!current) {
      continue;
    } else if (code === '100' && f.length >= 26) {
      const end = (k) => ({
        id: f[k], lat: Number(f[k + 1]), lon: Number(f[k + 2]), displacedM: Number(f[k + 3]),
        overrunM: Number(f[k + 4]), markings: Number(f[k + 5]), approach: Number(f[k + 6]),
        tdz: Number(f[k + 7]), reil: Number(f[k + 8]),
      });
      current.runways.push({
        widthM: Number(f[1]), surface: Number(f[2]), centreline: Number(f[5]), edge: Number(f[6]),
        ends: [end(8), end(17)],
      });
    } else if (code === '21' && f.length >= 7) {
      // runway field is missing on some rows: "21 lat lon type orient angle description"
      const hasRunway = f.length >= 8;
      current.lights.push({
        lat: Number(f[1]), lon: Number(f[2]), type: Number(f[3]), orientation: Number(f[4]),
        angle: Number(f[5]), runway: hasRunway ? f[6] : '',
      });
    } else if (code === '50' && f.length >= 2) {
      current.atis.push({ freq: Number(f[1]), name: f.slice(2).join(' ') });
    } else if ((code === '101' || code === '102' || code === '14' || code === '18' || code === '19') && f.length >= 3) {
      // positions for an airport that has no land runway
      const [la, lo] = code === '101' ? [f[4], f[5]] : code === '102' ? [f[2], f[3]] : [f[1], f[2]];
      if (Number.isFinite(Number(la)) && Number.isFinite(Number(lo))) current.other.push([Number(la), Number(lo)]);
    }
  }
  return { airports, cycle };
}

// Centre of the bounding box of the runway centres: the program moves an airport there anyway.
function airportPosition(apt) {
  const points = apt.runways.length
    ? apt.runways.map((r) => [(r.ends[0].lat + r.ends[1].lat) / 2, (r.ends[0].lon + r.ends[1].lon) / 2])
    : apt.other;
  if (!points.length) return null;
  const lats = points.map((p) => p[0]), lons = points.map((p) => p[1]);
  return {
    lat: (Math.min(...lats) + Math.max(...lats)) / 2,
    lon: (Math.min(...lons) + Math.max(...lons)) / 2,
  };
}

// The row-21 light that serves a runway end: by designator, else by direction and distance.
function lightForEnd(apt, runway, endIndex, headingToEnd2) {
  const end = runway.ends[endIndex];
  const approachCourse = endIndex === 0 ? headingToEnd2 : norm360(headingToEnd2 + 180);
  const candidates = apt.lights.filter((l) => VASI[l.type]);
  const byName = candidates.find((l) => l.runway && l.runway === end.id);
  if (byName) return byName;
  return candidates.find((l) => !l.runway &&
    Math.abs(((l.orientation - approachCourse + 540) % 360) - 180) <= 10 &&
    haversineNm(l.lat, l.lon, end.lat, end.lon) <= 0.5) || null;
}

function buildRunway(apt, r, elevM, problems) {
  const [e1, e2] = r.ends;
  const heading = initialCourse(e1.lat, e1.lon, e2.lat, e2.lon);
  const lengthFt = Math.round(ellipsoidDistanceM(e1.lat, e1.lon, e2.lat, e2.lon) * FT_PER_M);
  const widthFt = Math.round(r.widthM * FT_PER_M);
  if (lengthFt < 1 || lengthFt > 20000 || widthFt < 1 || widthFt > 20000) {
    problems.push({ lat: e1.lat, lon: e1.lon, text: `${apt.ident} ${e1.id}/${e2.id}: ${lengthFt} x ${widthFt} ft, left out` });
    return null;
  }
  const lat = (e1.lat + e2.lat) / 2, lon = (e1.lon + e2.lon) / 2;
  const { number, side } = parseDesignator(e1.id);
  let lights = r.edge === 3 ? 2 : r.edge === 1 || r.edge === 2 ? 1 : 0;
  if (r.centreline) lights |= 4;
  const rank = Math.max(MARKING_RANK[e1.markings] ?? 0, MARKING_RANK[e2.markings] ?? 0);
  const markingCode = [e1.markings, e2.markings].find((m) => MARKING_RANK[m] === rank) ?? 0;
  const rw = {
    lat, lon, elev: elevM, heading, length: lengthFt, width: widthFt, number,
    designator: side, surface: SURFACE[r.surface] ?? 0, markings: MARKINGS[markingCode] ?? 0, lights,
    ends: [],
  };
  const u = { east: Math.sin(rad(heading)), north: Math.cos(rad(heading)) };
  const v = { east: Math.cos(rad(heading)), north: -Math.sin(rad(heading)) }; // right of u
  r.ends.forEach((e, k) => {
    const [approach, strobes] = APPROACH[e.approach] ?? [0, 0];
    const out = {
      displaced: Math.round(e.displacedM * FT_PER_M), extension: Math.round(e.overrunM * FT_PER_M),
      threshold: e.reil ? 4 : 0, approach, strobes, vasi: 0, vasiAngle: 3, vasiData: null,
    };
    const light = lightForEnd(apt, r, k, heading);
    if (light) {
      const [bars, spacing] = VASI[light.type];
      const d = offsetFt(lat, lon, light.lat, light.lon);
      const x = d.east * v.east + d.north * v.north;
      const y = d.east * u.east + d.north * u.north;
      // The diagram draws 60-ft boxes outward from X and stacks them from Y away from the
      // runway centre: place the stack so that it is centred on the real unit.
      const side = x < 0 ? -1 : 1;
      const outward = k === 0 ? -1 : 1;
      const x0 = side * Math.max(1, Math.round(Math.abs(x) - 30));
      const y0 = outward * Math.max(1, Math.round(outward * y - (bars * spacing) / 2));
      out.vasi = bars;
      out.vasiAngle = light.angle > 0 ? light.angle : 3;
      out.vasiData = [x0, y0, spacing];
    }
    rw.ends.push(out);
  });
  return rw;
}

// ---------------------------------------------------------------------------------------------
// nav.dat

function parseNav(lines) {
  const records = [];
  for (const line of lines) {
    const f = line.trim().split(/\s+/);
    const type = Number(f[0]);
    if (!Number.isInteger(type) || f.length < 9 || type < 2 || type > 13) continue;
    records.push({
      type, lat: Number(f[1]), lon: Number(f[2]), elevFt: Number(f[3]), freq: Number(f[4]),
      range: Number(f[5]), field7: Number(f[6]), ident: f[7], words: f.slice(8), index: records.length,
    });
  }
  return records;
}

// ---------------------------------------------------------------------------------------------
// Building the facility lists

function buildAirports(apt, problems) {
  const out = [];
  for (const a of apt.airports) {
    const pos = airportPosition(a);
    if (!pos) continue;
    const elevM = Math.round(a.elevFt / FT_PER_M);
    a.pos = pos;
    if (a.closed) continue;
    const runways = [];
    for (const r of a.runways) {
      const rw = buildRunway(a, r, elevM, problems);
      if (rw) runways.push(rw);
    }
    const ident = a.ident.length <= 5 && /^[A-Z0-9]+$/i.test(a.ident) ? a.ident.toUpperCase() : '';
    const base = airportName(a.rawName) || ident || 'Unnamed';
    const atis = a.atis.find((x) => /ATIS/i.test(x.name)) ?? a.atis[0];
    const atisFreq = atis && atis.freq >= 10000 && atis.freq <= 19999 ? atis.freq / 100 : null;
    out.push({
      ident, icao: a.ident, baseName: base, name: ident ? `${base} [${ident}]` : base,
      lat: pos.lat, lon: pos.lon, elev: elevM, runways, atisFreq,
    });
  }
  return out;
}

function buildNavaids(nav, airportsByIdent, problems) {
  const dmes = nav.filter((n) => n.type === 12 || n.type === 13);
  const dmeByIdent = new Map();
  for (const d of dmes) {
    if (!dmeByIdent.has(d.ident)) dmeByIdent.set(d.ident, []);
    dmeByIdent.get(d.ident).push(d);
  }
  const glideSlopes = new Map();
  for (const g of nav.filter((n) => n.type === 6)) {
    const key = `${g.ident} ${g.words[0]} ${g.words[1]}`;
    if (!glideSlopes.has(key)) glideSlopes.set(key, g);
  }
  const markers = nav.filter((n) => n.type >= 7 && n.type <= 9);
  const outer = markers.filter((m) => m.type === 7), middle = markers.filter((m) => m.type === 8);

  const vors = [], ilses = [], ndbs = [], markerOut = [];
  // nav.dat repeats some NDBs and VORs: same type, identifier and frequency at the same spot
  const seen = new Map();
  const repeated = (n) => {
    const key = `${n.type} ${n.ident} ${n.freq}`;
    const earlier = seen.get(key) ?? [];
    if (earlier.some((e) => haversineNm(e.lat, e.lon, n.lat, n.lon) <= 0.1)) return true;
    seen.set(key, [...earlier, n]);
    return false;
  };
  for (const n of nav) {
    if ((n.type === 2 || n.type === 3) && repeated(n)) continue;
    if (n.type === 3) {
      const kind = n.words[n.words.length - 1].toUpperCase();
      const dme = (dmeByIdent.get(n.ident) ?? []).find((d) =>
        d.freq === n.freq && haversineNm(d.lat, d.lon, n.lat, n.lon) <= 1.0);
      const dmeKind = dme ? dme.words[dme.words.length - 1].toUpperCase() : '';
      const vortac = kind === 'VORTAC' || dmeKind === 'VORTAC' || dmeKind === 'TACAN';
      vors.push({
        src: n, ident: n.ident,
        name: fitWords(navaidBaseName(n.words, ['VOR', 'VOR-DME', 'VORTAC', 'DME']), 24),
        lat: n.lat, lon: n.lon, elev: Math.round(n.elevFt / FT_PER_M), freq: n.freq / 100,
        range: Math.min(255, n.range), var: -n.field7,
        dme: vortac || kind === 'VOR-DME' || !!dme, vortac,
      });
    } else if (n.type === 4 || n.type === 5) {
      const [aptIdent, rwy] = n.words;
      const kindWord = (n.words[2] ?? '').toUpperCase();
      const kind = kindWord.startsWith('ILS') ? 'ILS' : kindWord.startsWith('LDA') ? 'LDA'
        : kindWord.startsWith('SDF') ? 'SDF' : kindWord.startsWith('IGS') ? 'IGS' : 'LOC';
      const apt = airportsByIdent.get(aptIdent);
      const suffix = ` ${kind} ${rwy}`;
      const name = fitWords(shortPlaceName(apt ? apt.baseName : aptIdent, 24 - suffix.length), 24 - suffix.length) + suffix;
      const gs = glideSlopes.get(`${n.ident} ${aptIdent} ${rwy}`);
      const gsOk = gs && gs.freq === n.freq && haversineNm(gs.lat, gs.lon, n.lat, n.lon) < 5;
      const dme = (dmeByIdent.get(n.ident) ?? []).find((d) =>
        d.freq === n.freq && haversineNm(d.lat, d.lon, n.lat, n.lon) < 10);
      const ils = {
        src: n, airport: apt ?? null, ident: n.ident, name: name.length <= 24 ? name : name.slice(0, 24),
        lat: n.lat, lon: n.lon, elev: Math.round(n.elevFt / FT_PER_M), freq: n.freq / 100,
        range: Math.min(255, n.range), course: norm360(n.field7),
        var: Math.round(wmmVariationWest(n.lat, n.lon) * 10) / 10, dme: !!dme, dmeAtGs: false, gs: null,
      };
      if (gsOk) {
        ils.gs = {
          lat: gs.lat, lon: gs.lon, elev: Math.round(gs.elevFt / FT_PER_M),
          angle: Math.floor(gs.field7 / 1000) / 100, // field is angle x 100000 + course
        };
        if (dme && haversineNm(dme.lat, dme.lon, gs.lat, gs.lon) <= 0.1) ils.dmeAtGs = true;
      } else if (n.type === 4) {
        problems.push({ lat: n.lat, lon: n.lon, text: `${n.ident} ${aptIdent} ${rwy}: no glide slope record` });
      }
      ilses.push(ils);
    } else if (n.type >= 7 && n.type <= 9) {
      markerOut.push({
        src: n, airport: airportsByIdent.get(n.words[0]) ?? null,
        type: n.type === 7 ? 'outer' : n.type === 8 ? 'middle' : 'inner',
        lat: n.lat, lon: n.lon, elev: Math.round(n.elevFt / FT_PER_M),
      });
    } else if (n.type === 2) {
      // The reader puts an NDB on the locator list when the first '(' of its name opens "(LOM" or
      // "(LMM": nav.dat's own "(LOM/NDB)" notes go, and only the marker rule below adds one.
      let base = navaidBaseName(n.words, ['NDB', 'NDB-DME', 'LOM', 'LMM'])
        .replace(/\s*\((LOM|LMM|OM|MM)(\/NDB)?\)/g, '').replace(/\(L[OM]M/g, '(L');
      const near = (list) => list.some((m) => haversineNm(m.lat, m.lon, n.lat, n.lon) <= 0.2);
      const locator = near(outer) ? ' (LOM)' : near(middle) ? ' (LMM)' : '';
      if (locator) base = base.replace(/\s*\(.*$/, '');
      ndbs.push({
        src: n, ident: n.ident, name: fitWords(base, 24 - locator.length) + locator,
        lat: n.lat, lon: n.lon, elev: Math.round(n.elevFt / FT_PER_M), freq: n.freq,
        range: Math.min(255, n.range),
      });
    }
  }
  return { vors, ilses, ndbs, markers: markerOut };
}

// ---------------------------------------------------------------------------------------------
// Writing

function quote(text) {
  return `"${text.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
}

function runwayLine(r) {
  const parts = [
    'runway', `lat=${fixed(r.lat, 6)}`, `lon=${fixed(r.lon, 6)}`, `elev=${r.elev}`,
    `heading=${fixed(r.heading, 2)}`, `length=${r.length}`, `width=${r.width}`, `number=${r.number}`,
  ];
  if (r.designator) parts.push(`designator=${r.designator}`);
  parts.push(`surface=${r.surface}`, `markings=${r.markings}`, `lights=${r.lights}`);
  r.ends.forEach((e, i) => {
    const n = i + 1;
    if (e.displaced) parts.push(`displaced${n}=${e.displaced}`);
    if (e.extension) parts.push(`extension${n}=${e.extension}`);
    if (e.threshold) parts.push(`threshold${n}=${e.threshold}`);
    if (e.approach) parts.push(`approach${n}=${e.approach}`);
    if (e.strobes) parts.push(`strobes${n}=${e.strobes}`);
    if (e.vasi) {
      parts.push(`vasi${n}=${e.vasi}`, `vasi_angle${n}=${fixed(e.vasiAngle, 2)}`);
      parts.push(`vasi_data${n}=${e.vasiData.join(',')}`);
    }
  });
  return parts.join(' ');
}

function regionText(region, facilities, header) {
  const out = [...header];
  out.push(`bounds north=${region.north} south=${region.south} east=${region.east} west=${region.west}`);
  out.push(`variation table=${region.variationPath}`);
  out.push('');
  out.push(`# airports: ${facilities.airports.length}`);
  for (const a of facilities.airports) {
    out.push(`airport name=${quote(a.name)} lat=${fixed(a.lat, 6)} lon=${fixed(a.lon, 6)} elev=${a.elev}`);
    if (a.atisFreq) out.push(`atis lat=${fixed(a.lat, 6)} lon=${fixed(a.lon, 6)} freq=${fixed(a.atisFreq, 2)}`);
    for (const r of a.runways) out.push(runwayLine(r));
  }
  out.push('');
  out.push(`# VOR: ${facilities.vors.length}`);
  for (const v of facilities.vors) {
    let line = `vor ident=${v.ident} name=${quote(v.name)} lat=${fixed(v.lat, 6)} lon=${fixed(v.lon, 6)} ` +
      `elev=${v.elev} freq=${fixed(v.freq, 2)} range=${v.range} var=${fixed(v.var, 1)}`;
    if (v.dme) line += ' dme=1';
    if (v.vortac) line += ' vortac=1';
    out.push(line);
  }
  out.push('');
  out.push(`# ILS and localizers: ${facilities.ilses.length}`);
  for (const i of facilities.ilses) {
    let line = `ils ident=${i.ident} name=${quote(i.name)} lat=${fixed(i.lat, 6)} lon=${fixed(i.lon, 6)} ` +
      `elev=${i.elev} freq=${fixed(i.freq, 2)} range=${i.range} var=${fixed(i.var, 1)} course=${fixed(i.course, 2)}`;
    if (i.gs) {
      line += ` gs_lat=${fixed(i.gs.lat, 6)} gs_lon=${fixed(i.gs.lon, 6)} gs_elev=${i.gs.elev} ` +
        `gs_angle=${fixed(i.gs.angle, 2)}`;
    }
    if (i.dme) line += ' dme=1';
    if (i.dmeAtGs) line += ' dme_at_gs=1';
    out.push(line);
  }
  out.push('');
  out.push(`# marker beacons: ${facilities.markers.length}`);
  for (const m of facilities.markers) {
    out.push(`marker type=${m.type} lat=${fixed(m.lat, 6)} lon=${fixed(m.lon, 6)} elev=${m.elev}`);
  }
  out.push('');
  out.push(`# NDB and locators: ${facilities.ndbs.length}`);
  for (const n of facilities.ndbs) {
    out.push(`ndb ident=${n.ident} name=${quote(n.name)} lat=${fixed(n.lat, 6)} lon=${fixed(n.lon, 6)} ` +
      `elev=${n.elev} freq=${fixed(n.freq, n.freq % 1 ? 1 : 0)} range=${n.range}`);
  }
  return out.join('\n') + '\n';
}

// The reader links in airport order: an earlier airport wins the duplicate test, takes pending
// runways within 0.05 degrees and frees ILS candidates it cannot match. Airports with an ILS go
// first (most ILS first: a big airport loses fewer to a small neighbour than the other way
// round), then those with ATIS or a lit or long paved runway, then the rest; ties in apt.dat order.
function airportTier(a, ilsCount) {
  if (ilsCount.has(a)) return -ilsCount.get(a);
  const major = a.atisFreq || a.runways.some((r) => r.lights || ((r.surface === 1 || r.surface === 2) && r.length >= 3000));
  return major ? 1 : 2;
}

// ILS and markers go with their airport so that one file holds everything the reader links.
function selectRegion(all, tileOf) {
  const within = (x) => tileOf(x.lat, x.lon);
  const ilsCount = new Map();
  for (const i of all.ilses) if (i.airport) ilsCount.set(i.airport, (ilsCount.get(i.airport) ?? 0) + 1);
  const airports = all.airports.filter(within)
    .map((a, k) => ({ a, k, tier: airportTier(a, ilsCount) }))
    .sort((x, y) => x.tier - y.tier || x.k - y.k)
    .map((x) => x.a);
  const chosen = new Set(airports);
  const withAirport = (x) => (x.airport && all.airportsAll.has(x.airport) ? chosen.has(x.airport) : within(x));
  const ilses = all.ilses.filter(withAirport);
  return {
    airports,
    vors: all.vors.filter(within),
    ilses,
    markers: all.markers.filter(withAirport),
    ndbs: all.ndbs.filter(within),
  };
}

function variationGrid() {
  const lines = [
    `# Magnetic variation, degrees positive west (magnetic = true + variation), World Magnetic Model`,
    `# WMM2025 for ${VARIATION_DATE_TEXT} at sea level. One line per longitude 0..359 east,`,
    `# 181 values per line for latitude -90..+90. Generated by data/extract/extract.mjs.`,
  ];
  for (let lon = 0; lon < 360; lon++) {
    const row = [];
    const east = lon > 180 ? lon - 360 : lon;
    for (let lat = -90; lat <= 90; lat++) row.push(fixed(wmmVariationWest(lat, east), 2));
    lines.push(row.join(' '));
  }
  return lines.join('\n') + '\n';
}

function identList(apt) {
  const entries = [];
  for (const a of apt.airports) {
    if (!a.pos) continue;
    const ident = toAscii(a.ident).replace(/\s/g, '');
    if (!ident || ident.length > 7) continue;
    entries.push({ lat: fixed(a.pos.lat, 6), lon: fixed(a.pos.lon, 6), ident });
  }
  entries.sort((x, y) => Number(x.lat) - Number(y.lat) || Number(x.lon) - Number(y.lon) ||
    (x.ident < y.ident ? -1 : x.ident > y.ident ? 1 : 0));
  return entries.map((e) => `${e.lat} ${e.lon} ${e.ident}`).join('\n') + '\n';
}

// ---------------------------------------------------------------------------------------------
// Checker: re-reads a description and rejects anything the scenery compiler or reader would
// refuse or misread.

const KEYS = {
  bounds: { req: ['north', 'south', 'east', 'west'], opt: [] },
  scenery: { req: [], opt: [] },
  variation: { req: [], opt: ['table', 'value'] },
  vor: { req: ['ident', 'name', 'lat', 'lon', 'freq'], opt: ['elev', 'range', 'var', 'dme', 'vortac', 'flags'] },
  ils: {
    req: ['ident', 'name', 'lat', 'lon', 'freq', 'course'],
    opt: ['elev', 'range', 'var', 'gs_lat', 'gs_lon', 'gs_elev', 'gs_angle', 'dme', 'dme_at_gs', 'loc', 'flags'],
  },
  ndb: { req: ['ident', 'name', 'lat', 'lon', 'freq'], opt: ['elev', 'range'] },
  marker: { req: ['type', 'lat', 'lon'], opt: ['elev'] },
  airport: { req: ['name', 'lat', 'lon'], opt: ['elev'] },
  atis: { req: ['lat', 'lon', 'freq'], opt: ['range'] },
  runway: {
    req: ['lat', 'lon', 'heading', 'length', 'width'],
    opt: ['elev', 'number', 'designator', 'surface', 'markings', 'lights', 'swap',
      ...['1', '2'].flatMap((n) => ['displaced', 'extension', 'threshold', 'approach', 'strobes', 'vasi',
        'vasi_angle', 'vasi_data'].map((k) => k + n))],
  },
};

function splitFields(line) {
  const fields = new Map();
  let at = 0;
  while (true) {
    while (at < line.length && (line[at] === ' ' || line[at] === '\t')) at++;
    if (at >= line.length || line[at] === '#') break;
    const eq = line.indexOf('=', at);
    if (eq < 0) throw new Error(`expected key=value at: ${line.slice(at)}`);
    const key = line.slice(at, eq);
    if (!key || /[\s"]/.test(key)) throw new Error(`bad key at: ${line.slice(at)}`);
    at = eq + 1;
    let value = '';
    if (line[at] === '"') {
      at++;
      let closed = false;
      while (at < line.length) {
        const c = line[at++];
        if (c === '\\' && at < line.length) value += line[at++];
        else if (c === '"') { closed = true; break; } else value += c;
      }
      if (!closed) throw new Error('unterminated quote');
    } else {
      while (at < line.length && !' \t#'.includes(line[at])) value += line[at++];
    }
    if (fields.has(key)) throw new Error(`key given twice: ${key}`);
    fields.set(key, value);
  }
  return fields;
}

// The scenery reader's name cleaning; the identifier must come through it.
function readerIdent(name) {
  let text = name.replace(/\s+$/, '');
  const at = text.lastIndexOf('R', text.length - 2);
  if (at > 0 && (text.startsWith('Runway', at) || text.startsWith('Rwy', at))) text = text.slice(0, at);
  const open = text.indexOf('[');
  if (open < 0) return { base: text.trimEnd(), ident: '' };
  const close = text.indexOf(']', open);
  return { base: text.slice(0, open).trimEnd(), ident: text.slice(open + 1, close < 0 ? undefined : close).slice(0, 5) };
}

function checkDescription(file) {
  const errors = [];
  const counts = {};
  const text = fs.readFileSync(file, 'latin1');
  const lines = text.split('\n');
  const num = (fields, key, lo, hi, integer = false) => {
    if (!fields.has(key)) return null;
    const raw = fields.get(key);
    const ok = integer ? /^-?(0|[1-9]\d*)$/.test(raw) : /^-?\d+(\.\d+)?$/.test(raw);
    const value = Number(raw);
    if (!ok || value < lo || value > hi) throw new Error(`${key}=${raw} outside ${lo}..${hi}`);
    return value;
  };
  lines.forEach((raw, index) => {
    const line = raw.replace(/\r$/, '');
    const trimmed = line.trimStart();
    if (!trimmed || trimmed.startsWith('#')) return;
    try {
      if (/[^\x20-\x7e]/.test(line)) throw new Error('non-ASCII text');
      const kind = trimmed.split(/[\s#]/)[0];
      const spec = KEYS[kind];
      if (!spec) throw new Error(`unknown keyword ${kind}`);
      const fields = splitFields(trimmed.slice(kind.length));
      for (const key of fields.keys()) {
        if (!spec.req.includes(key) && !spec.opt.includes(key)) throw new Error(`unknown key ${key}`);
      }
      for (const key of spec.req) if (!fields.has(key)) throw new Error(`missing ${key}`);
      const counted = kind === 'ndb' && / \(L[OM]M\)$/.test(fields.get('name') ?? '') ? 'lom' : kind;
      counts[counted] = (counts[counted] ?? 0) + 1;
      if (fields.has('lat')) num(fields, 'lat', -90, 90);
      if (fields.has('lon')) num(fields, 'lon', -180, 180);
      num(fields, 'elev', -500, 9000);
      if (kind === 'vor' || kind === 'ils' || kind === 'ndb') {
        const ident = fields.get('ident'), name = fields.get('name');
        if (!/^[A-Z0-9]{1,5}$/.test(ident)) throw new Error(`ident ${ident}`);
        if (!name || name.length > 24 || name !== name.toUpperCase()) throw new Error(`name "${name}"`);
        num(fields, 'range', 1, 255);
        if (kind === 'ndb') {
          num(fields, 'freq', 100, 1279.9);
          if (/\(L[OM]M/.test(name) && !/ \(L[OM]M\)$/.test(name)) throw new Error(`locator name ${name}`);
        } else {
          const f = num(fields, 'freq', 108, kind === 'ils' ? 111.95 : 117.95);
          if (Math.round(f * 100) % 5 !== 0) throw new Error(`freq ${f} off the 50 kHz raster`);
          num(fields, 'var', -180, 180);
        }
        for (const flag of ['dme', 'vortac', 'dme_at_gs', 'loc']) num(fields, flag, 0, 1, true);
        if (kind === 'ils') {
          num(fields, 'course', 0, 360);
          const gs = ['gs_lat', 'gs_lon'].filter((k) => fields.has(k)).length;
          if (gs === 1) throw new Error('gs_lat without gs_lon');
          num(fields, 'gs_lat', -90, 90);
          num(fields, 'gs_lon', -180, 180);
          num(fields, 'gs_elev', -500, 9000);
          num(fields, "gs_angle", 1, 25);
          if (fields.has('dme_at_gs') && (!fields.has('dme') || !gs)) throw new Error('dme_at_gs without dme and glide slope');
        }
      } else if (kind === 'airport') {
        const name = fields.get('name');
        const { base, ident } = readerIdent(name);
        const bracket = /^(.*) \[([A-Z0-9]{1,5})\]$/.exec(name);
        if (bracket ? base !== bracket[1] || ident !== bracket[2] : name.includes('[') || base !== name) {
          throw new Error(`name "${name}" does not survive the reader's cleaning`);
        }
        if (!base || base.length > 30) throw new Error(`name "${name}" longer than 30`);
      } else if (kind === 'atis') {
        num(fields, 'freq', 100, 199.99);
        num(fields, 'range', 1, 255);
      } else if (kind === 'marker') {
        if (!['inner', 'middle', 'outer'].includes(fields.get('type'))) throw new Error(`type ${fields.get('type')}`);
      } else if (kind === 'runway') {
        num(fields, 'heading', 0, 360);
        num(fields, 'length', 1, 20000, true);
        num(fields, 'width', 1, 20000, true);
        num(fields, 'number', 0, 63, true);
        num(fields, 'surface', 0, 4, true);
        num(fields, 'markings', 0, 127, true);
        num(fields, 'lights', 0, 7, true);
        if (fields.has('designator') && !['L', 'R', 'C'].includes(fields.get('designator'))) {
          throw new Error(`designator ${fields.get('designator')}`);
        }
        for (const n of ['1', '2']) {
          num(fields, 'displaced' + n, 0, 20000, true);
          num(fields, 'extension' + n, 0, 20000, true);
          num(fields, 'threshold' + n, 0, 255, true);
          num(fields, 'approach' + n, 0, 10, true);
          num(fields, 'strobes' + n, 0, 255, true);
          num(fields, 'vasi' + n, 0, 3, true);
          num(fields, "vasi_angle" + n, 1, 25); // 20 degrees: the Space Shuttle PAPIs
          if (fields.has('vasi_data' + n)) {
            const parts = fields.get('vasi_data' + n).split(',');
            if (parts.length !== 3 || parts.some((p) => !/^-?\d+$/.test(p) || Math.abs(Number(p)) > 32767)) {
              throw new Error(`vasi_data${n}`);
            }
          }
        }
      } else if (kind === 'bounds') {
        num(fields, 'north', -90, 90); num(fields, 'south', -90, 90);
        num(fields, 'east', -180, 180); num(fields, 'west', -180, 180);
      } else if (kind === 'variation') {
        if (fields.has('table')) {
          const table = path.resolve(path.dirname(file), fields.get('table'));
          checkVariationGrid(table);
        } else num(fields, 'value', -180, 180);
      }
    } catch (e) {
      errors.push(`${file}:${index + 1}: ${e.message}`);
    }
  });
  return { errors, counts };
}

const checkedGrids = new Set();
function checkVariationGrid(file) {
  if (checkedGrids.has(file)) return;
  const rows = fs.readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);
  if (rows.length !== 360) throw new Error(`${file}: ${rows.length} lines, expected 360`);
  for (const row of rows) {
    const values = row.split(/\s+/);
    if (values.length !== 181 || values.some((v) => !/^-?\d+\.\d\d$/.test(v) || Math.abs(Number(v)) > 180)) {
      throw new Error(`${file}: bad line "${row.slice(0, 40)}..."`);
    }
  }
  checkedGrids.add(file);
}

function checkIdentList(file) {
  const errors = [];
  let previous = -Infinity, count = 0;
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
    if (!line) return;
    const m = /^(-?\d+\.\d{6}) (-?\d+\.\d{6}) (\S{1,7})$/.exec(line);
    if (!m || Math.abs(Number(m[1])) > 90 || Math.abs(Number(m[2])) > 180) errors.push(`${file}:${i + 1}: ${line}`);
    else if (Number(m[1]) < previous) errors.push(`${file}:${i + 1}: not sorted by latitude`);
    else { previous = Number(m[1]); count++; }
  });
  return { errors, count };
}

// ---------------------------------------------------------------------------------------------

function parseArgs(argv) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const args = { out: path.resolve(here, '..'), check: false };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--apt' || a === '--nav' || a === '--out') args[a.slice(2)] = argv[++i];
    else if (a === '--check') args.check = true;
    else throw new Error(`unknown argument ${a}`);
  }
  return args;
}

function usaTiles() {
  const tiles = [];
  for (let west = USA.west; west < USA.east; west += USA_TILE_WIDTH) {
    const east = Math.min(west + USA_TILE_WIDTH, USA.east);
    tiles.push({ name: `usa_w${String(-west).padStart(3, '0')}`, north: USA.north, south: USA.south, east, west });
  }
  return tiles;
}

function outputFiles(outDir) {
  const grid = path.join(outDir, 'magvar', 'wmm2025.var');
  const regions = [{ ...CHICAGO, file: path.join(outDir, 'c', 'fltsim5', 'scenery', 'chicago.txt') },
    ...usaTiles().map((t) => ({ ...t, file: path.join(outDir, 'full', 'fltsim5', 'usa', `${t.name}.txt`), tile: true }))];
  for (const r of regions) r.variationPath = path.relative(path.dirname(r.file), grid).split(path.sep).join('/');
  return { grid, regions, ids: path.join(outDir, 'arpt_ids.txt') };
}

function runChecks(files) {
  let failed = false;
  for (const r of files.regions) {
    const { errors, counts } = checkDescription(r.file);
    const c = (k) => counts[k] ?? 0;
    console.log(`${path.relative(process.cwd(), r.file)}: airports ${c('airport')}, runways ${c('runway')}, ` +
      `VOR ${c('vor')}, ILS ${c('ils')}, NDB ${c('ndb')}, LOM/LMM ${c('lom')}, markers ${c('marker')}, ` +
      `ATIS ${c('atis')}` +
      `${errors.length ? `, ${errors.length} errors` : ''}`);
    for (const e of errors.slice(0, 20)) console.log('  ' + e);
    failed ||= errors.length > 0;
  }
  const ids = checkIdentList(files.ids);
  console.log(`${path.relative(process.cwd(), files.ids)}: ${ids.count} entries${ids.errors.length ? `, ${ids.errors.length} errors` : ''}`);
  for (const e of ids.errors.slice(0, 20)) console.log('  ' + e);
  return !(failed || ids.errors.length);
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const files = outputFiles(args.out);
  if (args.check) process.exit(runChecks(files) ? 0 : 1);
  if (!args.apt || !args.nav) throw new Error('usage: extract.mjs --apt apt.dat.gz --nav nav.dat.gz [--out DIR] [--check]');

  const problems = [];
  const apt = parseApt(readGzLines(args.apt));
  const navLines = readGzLines(args.nav);
  const navCycle = (/data cycle ([0-9.]+)/.exec(navLines.slice(0, 3).join(' ')) ?? [])[1] ?? '';
  const nav = parseNav(navLines);

  const airports = buildAirports(apt, problems);
  const airportsByIdent = new Map();
  for (const a of airports) if (!airportsByIdent.has(a.icao)) airportsByIdent.set(a.icao, a);
  const navaids = buildNavaids(nav, airportsByIdent, problems);
  const all = { airports, airportsAll: new Set(airports), ...navaids };

  const header = [
    '# Generated by data/extract/extract.mjs; do not edit by hand.',
    `# Source: FlightGear's apt.dat (data cycle ${apt.cycle}) and nav.dat (data cycle ${navCycle}),`,
    '# (c) Robin A. Peel and contributors, modified by the FlightGear team; GNU GPL version 2 or later.',
  ];

  fs.mkdirSync(path.dirname(files.grid), { recursive: true });
  fs.writeFileSync(files.grid, variationGrid());

  const lonTile = (r, lon, last) => lon >= r.west && (lon < r.east || (last && lon <= r.east));
  files.regions.forEach((r, k) => {
    const isTile = r.name !== CHICAGO.name;
    const last = k === files.regions.length - 1;
    const tileOf = isTile
      ? (lat, lon) => lat >= r.south && lat <= r.north && lonTile(r, lon, last)
      : (lat, lon) => inBox(r, lat, lon);
    const facilities = selectRegion(all, tileOf);
    const title = isTile
      ? `# Contiguous United States, longitude ${-r.west} to ${-r.east} W, latitude ${r.south} to ${r.north} N.`
      : `# Chicago region, latitude ${r.south} to ${r.north} N, longitude ${-r.east} to ${-r.west} W.`;
    fs.mkdirSync(path.dirname(r.file), { recursive: true });
    const text = regionText(r, facilities, [title, ...header, '']);
    fs.writeFileSync(r.file, text);
    if (r.tile) {
      const sample = path.join(args.out, 'c', 'fltsim5', 'usa', path.basename(r.file));
      fs.mkdirSync(path.dirname(sample), { recursive: true });
      fs.writeFileSync(sample, thinDescription(text).text);
    }
  });

  fs.writeFileSync(files.ids, identList(apt));

  const relevant = problems.filter((p) => inBox(USA, p.lat, p.lon));
  if (relevant.length) {
    console.log(`notes for the United States box (${problems.length} worldwide):`);
    for (const p of relevant) console.log('  ' + p.text);
  }
  process.exit(runChecks(files) ? 0 : 1);
}

main();
