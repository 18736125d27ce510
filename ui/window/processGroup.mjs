// A program started in a process group of its own, so that it and everything it starts
// (the host, its web and network processes, the bus) can be ended together and checked gone.
import { spawn } from 'node:child_process'
import { readdirSync, readFileSync, readlinkSync } from 'node:fs'
import { waitUntil } from './deadline.mjs'

const KEPT_OUTPUT = 64 * 1024

export function startGroup(command, args, { env, extraPipes = 0 } = {}) {
  const stdio = ['ignore', 'pipe', 'pipe', ...Array(extraPipes).fill('pipe')]
  const child = spawn(command, args, { env, detached: true, stdio })
  let output = ''
  const keep = (chunk) => {
    output = (output + chunk).slice(-KEPT_OUTPUT)
  }
  child.stdout.setEncoding('utf8').on('data', keep)
  child.stderr.setEncoding('utf8').on('data', keep)
  let exited = null
  const exit = new Promise((resolve) => {
    child.on('exit', (code, signal) => {
      exited = { code, signal }
      resolve(exited)
    })
    child.on('error', (error) => {
      exited = { error }
      resolve(exited)
    })
  })
  return {
    child,
    id: child.pid,
    exit,
    exited: () => exited,
    output: () => output,
    end: () => endGroup(child.pid, command),
  }
}

// The processes of group `id` still running (zombies are their parents' to collect),
// each as { pid, name, exe }.
export function livingMembers(id) {
  const members = []
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue
    let stat
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8')
    } catch {
      continue
    }
    // The name in parentheses may hold spaces; the fields after it are fixed.
    const [state, , group] = stat.slice(stat.lastIndexOf(')') + 2).split(' ')
    if (Number(group) !== id || state === 'Z') continue
    let exe = null
    try {
      exe = readlinkSync(`/proc/${entry}/exe`)
    } catch {
      // A process on its way out has no executable left to name.
    }
    members.push({ pid: Number(entry), name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')), exe })
  }
  return members
}

// Asks the whole group to stop, then forces what is left; fails if anything outlives that.
async function endGroup(id, command) {
  const signal = (name) => {
    try {
      process.kill(-id, name)
    } catch (error) {
      if (error.code !== 'ESRCH') throw error
    }
  }
  signal('SIGTERM')
  const gone = () => livingMembers(id).length === 0
  try {
    await waitUntil(gone, { timeout: 10_000, message: `${command} and what it started did not stop on SIGTERM` })
  } catch (error) {
    const left = livingMembers(id).map((member) => `${member.name} (${member.pid})`)
    signal('SIGKILL')
    await waitUntil(gone, { timeout: 5_000, message: `processes of ${command} survived SIGKILL: ${left}` })
    throw new Error(`${error.message}; killed ${left.join(', ')}`)
  }
}
