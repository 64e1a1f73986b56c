// The game's record files as the browser tests read and write them: the container of
// persistence/FileAESCrypter (int32 IV length, the IV as 16 ASCII characters, int32 ciphertext
// length, the ciphertext: AES-128-CBC, PKCS#7), opened and made by the openssl command with the
// save-file key the web build was made with.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { root } from './browser.mjs';

// The save-file key is a setting of the build, as on the desktop.
export function saveKey() {
  const cache = readFileSync(path.join(root, 'build/web-build/CMakeCache.txt'), 'utf8');
  return /^ZT_SAVE_FILE_KEY:STRING=(.*)$/m.exec(cache)[1];
}
const hex = (text) => Buffer.from(text, 'latin1').toString('hex');

export function opensslDecrypt(container) {
  const ivLength = container.readInt32LE(0);
  const iv = container.subarray(4, 4 + ivLength).toString('latin1');
  const cipherLength = container.readInt32LE(4 + ivLength);
  const cipher = container.subarray(8 + ivLength, 8 + ivLength + cipherLength);
  assert.equal(8 + ivLength + cipherLength, container.length, 'nothing follows the ciphertext');
  return execFileSync('openssl', ['enc', '-d', '-aes-128-cbc', '-K', hex(saveKey()), '-iv', hex(iv)],
    { input: cipher }).toString('utf8');
}

export function opensslEncrypt(text) {
  const iv = '0123456789abcdef';
  const cipher = execFileSync('openssl', ['enc', '-aes-128-cbc', '-K', hex(saveKey()), '-iv', hex(iv)],
    { input: Buffer.from(text, 'utf8') });
  const head = Buffer.alloc(4);
  head.writeInt32LE(iv.length);
  const count = Buffer.alloc(4);
  count.writeInt32LE(cipher.length);
  return Buffer.concat([head, Buffer.from(iv, 'latin1'), count, cipher]);
}
