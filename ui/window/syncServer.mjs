// What the real-window tests of a connected business use beside the windows: a sync
// server on a PostgreSQL cluster of its own (scripts/server.sh), and a headless device
// (ondaro-device) that speaks to it as a person's third device would.
import { execFileSync, spawn } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { createInterface } from 'node:readline'
import { fileURLToPath } from 'node:url'
import { waitUntil } from './deadline.mjs'

const REPO = fileURLToPath(new URL('../..', import.meta.url))
const SERVER_SCRIPT = join(REPO, 'scripts/server.sh')
const DEVICE = join(REPO, 'build/native/server/ondaro-device')

function serverScript(...args) {
  return execFileSync('bash', [SERVER_SCRIPT, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] })
}

function readEnv(folder) {
  const pairs = readFileSync(join(folder, 'env'), 'utf8')
    .split('\n')
    .filter((line) => line.includes('='))
    .map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)])
  return Object.fromEntries(pairs)
}

// The server the test command started ($ONDARO_SERVER_DATA names its folder), or, run on
// its own, one in a scratch folder of this test's, stopped and removed at the end.
export function startSyncServer() {
  const given = process.env.ONDARO_SERVER_DATA
  const folder = given || mkdtempSync(join(tmpdir(), 'ondaro-sync-'))
  if (!given) serverScript('start', '--data', folder, '--fresh')
  return {
    url: readEnv(folder).SERVER_URL,
    // As a power cut would: no chance to close anything.
    kill() {
      process.kill(Number(readEnv(folder).SERVER_PID), 'SIGKILL')
    },
    // Starts what is not running again, on the port the server had.
    start() {
      serverScript('start', '--data', folder)
    },
    // The test command stops its own server.
    stop() {
      if (given) return
      try {
        serverScript('stop', '--data', folder)
      } finally {
        rmSync(folder, { recursive: true, force: true })
      }
    },
  }
}

// A headless device: each command is a JSON line in, each thing that happens a JSON line out.
export function startHeadlessDevice(url) {
  const child = spawn(DEVICE, [url], { stdio: ['pipe', 'pipe', 'pipe'] })
  const heard = []
  let stderr = ''
  child.stderr.on('data', (chunk) => {
    stderr += chunk
  })
  createInterface({ input: child.stdout }).on('line', (line) => heard.push(JSON.parse(line)))
  return {
    heard,
    send(command) {
      child.stdin.write(`${JSON.stringify(command)}\n`)
    },
    // The first line from `from` on that `holds`.
    async next(holds, what, from = 0, timeout = 30_000) {
      let found
      await waitUntil(
        () => {
          found = heard.slice(from).find(holds)
          return found !== undefined
        },
        { timeout, message: () => `the headless device never said ${what}: ${JSON.stringify(heard.slice(-5))} ${stderr.slice(-500)}` },
      )
      return found
    },
    // An action made by the device's own generator from what it shows, for any device to send.
    async random(seed) {
      const from = heard.length
      this.send({ random: seed })
      return (await this.next((line) => 'random' in line || 'error' in line, 'a random action', from)).random
    },
    async shared() {
      const from = heard.length
      this.send({ shared: true })
      return (await this.next((line) => 'shared' in line, 'its shared bytes', from)).shared
    },
    async idle() {
      const from = heard.length
      this.send({ wait: 'idle' })
      const answer = await this.next((line) => 'idle' in line, 'whether it is idle', from, 70_000)
      if (!answer.idle) throw new Error(`the headless device did not settle: ${answer.reason}`)
      return answer.seq
    },
    end() {
      child.stdin.end()
      child.kill('SIGTERM')
    },
  }
}
