'use strict';
// The sound of a run as the tests hear it: a 16-bit WAV read back, its level
// over a stretch, and where sounds begin. The native capture (`boxer sim
// --audio-out`) and the browser's are measured by these same functions.

// Reads a PCM WAV: { rate, channels, mono } with the channels averaged.
function readWav(bytes) {
  if (bytes.toString('ascii', 0, 4) !== 'RIFF' || bytes.toString('ascii', 8, 12) !== 'WAVE')
    throw new Error('not a RIFF WAVE file');
  let at = 12, format = null, data = null;
  while (at + 8 <= bytes.length) {
    const id = bytes.toString('ascii', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') format = { channels: bytes.readUInt16LE(at + 10), rate: bytes.readUInt32LE(at + 12), bits: bytes.readUInt16LE(at + 22) };
    if (id === 'data') data = bytes.subarray(at + 8, Math.min(bytes.length, at + 8 + size));
    at += 8 + size + (size & 1);
  }
  if (!format || !data || format.bits !== 16) throw new Error('no 16-bit fmt and data chunks');
  const frames = Math.floor(data.length / 2 / format.channels);
  const mono = new Float32Array(frames);
  for (let i = 0; i < frames; i++) {
    let sum = 0;
    for (let c = 0; c < format.channels; c++) sum += data.readInt16LE((i * format.channels + c) * 2) / 32768;
    mono[i] = sum / format.channels;
  }
  return { rate: format.rate, channels: format.channels, mono };
}

// A 16-bit mono PCM WAV of samples (an Int16Array).
function wavBytes(samples, rate) {
  const head = Buffer.alloc(44);
  head.write('RIFF', 0, 'ascii');
  head.writeUInt32LE(36 + samples.byteLength, 4);
  head.write('WAVEfmt ', 8, 'ascii');
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);
  head.writeUInt16LE(1, 22);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * 2, 28);
  head.writeUInt16LE(2, 32);
  head.writeUInt16LE(16, 34);
  head.write('data', 36, 'ascii');
  head.writeUInt32LE(samples.byteLength, 40);
  return Buffer.concat([head, Buffer.from(samples.buffer, samples.byteOffset, samples.byteLength)]);
}

// RMS level in dBFS from a to b seconds.
function rmsDb(sound, a, b) {
  const from = Math.max(0, Math.floor(a * sound.rate)), to = Math.min(sound.mono.length, Math.floor(b * sound.rate));
  let sum = 0;
  for (let i = from; i < to; i++) sum += sound.mono[i] * sound.mono[i];
  return to > from && sum > 0 ? 10 * Math.log10(sum / (to - from)) : -200;
}

// How the level rises at each 2.5 ms step: the level over the next 10 ms
// (dBFS) and its rise over the 40 ms before (dB).
const HOP = 0.0025;
function envelope(sound) {
  const hop = Math.round(sound.rate * HOP), energy = [];
  for (let i = 0; i + hop <= sound.mono.length; i += hop) {
    let sum = 0;
    for (let j = i; j < i + hop; j++) sum += sound.mono[j] * sound.mono[j];
    energy.push(sum / hop);
  }
  const db = (a, b) => {
    let s = 0;
    for (let i = Math.max(0, a); i < Math.min(energy.length, b); i++) s += energy[i];
    return 10 * Math.log10(s / Math.max(1, Math.min(energy.length, b) - Math.max(0, a)) + 1e-12);
  };
  const level = new Float32Array(energy.length), rise = new Float32Array(energy.length);
  for (let k = 0; k < energy.length; k++) {
    level[k] = db(k, k + 4);
    rise[k] = k < 16 ? 0 : level[k] - db(k - 16, k);
  }
  return { step: hop / sound.rate, level, rise };
}

// Where sounds begin: each step whose level rises at least riseDb, above
// floorDb, the steepest within 30 ms. Music has onsets of its own; a caller
// looks near the times it expects. Returns [{ time, rise, level }].
function onsets(sound, { riseDb = 6, floorDb = -45 } = {}) {
  const env = envelope(sound), found = [];
  for (let k = 16; k < env.rise.length - 4; k++) {
    if (env.rise[k] < riseDb || env.level[k] < floorDb) continue;
    let steepestNear = true;
    for (let j = Math.max(0, k - 12); j <= Math.min(env.rise.length - 1, k + 12); j++)
      if (env.rise[j] > env.rise[k] || (env.rise[j] === env.rise[k] && j < k)) steepestNear = false;
    if (steepestNear) found.push({ time: k * env.step, rise: env.rise[k], level: env.level[k] });
  }
  return found;
}

// The onset nearest t within tolerance seconds, or null.
function onsetNear(list, t, tolerance) {
  let best = null;
  for (const o of list)
    if (Math.abs(o.time - t) <= tolerance && (!best || Math.abs(o.time - t) < Math.abs(best.time - t))) best = o;
  return best;
}

// How alike two stretches of sound are: the correlation of their sample-to-
// sample steps (which the bass of the music hardly moves) over seconds,
// from a in one and b in the other; 1 when they are the same.
function likeness(one, a, other, b, seconds) {
  const n = Math.round(seconds * one.rate), i0 = Math.round(a * one.rate), j0 = Math.round(b * other.rate);
  if (i0 < 1 || j0 < 1 || i0 + n > one.mono.length || j0 + n > other.mono.length) return 0;
  let xy = 0, xx = 0, yy = 0;
  for (let k = 0; k < n; k++) {
    const x = one.mono[i0 + k] - one.mono[i0 + k - 1], y = other.mono[j0 + k] - other.mono[j0 + k - 1];
    xy += x * y, xx += x * x, yy += y * y;
  }
  return xx > 0 && yy > 0 ? xy / Math.sqrt(xx * yy) : 0;
}

// Whether each of a run's events sounds in a second capture as in the
// reference (`boxer sim --audio-out`, mixed a frame at a time: the frame that
// raised an event at t mixed the block from t - frame). An event is compared
// where the reference holds its onset, and where the other run has the same
// event (the same words) within 0.1 s; its first 20 ms of sound must be found
// in the other capture at one of the starts starts(t0, t1) gives for its
// game times t0..t1 there (a sound starts with a mixed block), alike at
// least 0.25 (alike events are near 1, a stretch elsewhere near 0.1).
// Returns { kinds: { kind: { compared, alike } }, unpaired, missing }.
function compareEvents(reference, referenceEvents, other, otherEvents, starts,
                       { frame = 1 / 60, early = 0.035, late = 0.05, snippet = 0.02 } = {}) {
  const referenceOnsets = onsets(reference);
  const kinds = {}, unpaired = [], missing = [];
  for (const e of referenceEvents) {
    const at = Math.round((e.time - frame) * 60) / 60;  // the start of its block
    if (!onsetNear(referenceOnsets, at, 0.02)) continue;  // under a louder sound just before it
    let pair = null;
    for (const o of otherEvents)
      if (o.what === e.what && Math.abs(o.time - e.time) <= 0.1 && (!pair || Math.abs(o.time - e.time) < Math.abs(pair.time - e.time))) pair = o;
    if (!pair) {
      unpaired.push(e);
      continue;
    }
    const k = (kinds[e.kind] = kinds[e.kind] || { compared: 0, alike: 0 });
    k.compared++;
    let best = 0;
    for (const b of starts(pair.time - early, pair.time + late)) best = Math.max(best, likeness(reference, at, other, b, snippet));
    if (best >= 0.25) k.alike++;
    else missing.push({ ...e, likeness: best });
  }
  return { kinds, unpaired, missing };
}

module.exports = { readWav, wavBytes, rmsDb, onsets, onsetNear, likeness, compareEvents };
