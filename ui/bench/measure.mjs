// What the page benchmarks share: timing one input until the DOM shows its result,
// medians over rounds, the report line, and the generated 10,000-order business.
//
// What is counted, inside the page with performance.now(): from the input (a dispatch
// through the page's store, a change of the route, or a click) to the first moment a
// MutationObserver sees the DOM showing the result: the core's reducer, the view models
// it builds, the components' render, the DOM writes, and any style and layout that the
// redraw forces before it ends. Painting is not counted, nor are the effects that run
// after a frame, which the benchmarks wait out between samples.
import { execFileSync } from 'node:child_process'
import { existsSync } from 'node:fs'
import { fileURLToPath } from 'node:url'

// Inputs answered before the samples are taken. A page in use has answered the same
// inputs many times: its JavaScript and its WebAssembly run as the engine's optimising
// tiers compile them, which takes a good many rounds, not a handful.
export const WARM_UP = 100

// Runs in the page. `shown` is the source of a function of `arg` that tells whether
// the DOM shows the result yet.
function timeInPage(start, isShown) {
  return new Promise((resolve) => {
    let started = 0
    const observer = new MutationObserver(() => {
      const now = performance.now()
      if (!isShown()) return
      observer.disconnect()
      resolve(now - started)
    })
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true })
    started = performance.now()
    if (start.dispatch) window.ondaroProbe.store.dispatch(start.dispatch)
    else if (start.click) document.querySelector(start.click).click()
    else location.hash = start.hash
  })
}

// Milliseconds from `start` ({ dispatch }, { hash } or { click: selector }) until
// `shown(arg)`, a function without free variables, holds in the page.
export function timeUntil(page, start, shown, arg = null) {
  return page.evaluate(`(${timeInPage})(${JSON.stringify(start)}, () => (${shown})(${JSON.stringify(arg)}))`)
}

// Warms up, then takes `rounds` samples; `sample(i)` returns one duration in ms, with
// `i` counting every round from 0, warming up included.
export async function median(rounds, sample) {
  for (let index = 0; index < WARM_UP; index++) await sample(index)
  const samples = []
  for (let index = WARM_UP; index < WARM_UP + rounds; index++) samples.push(await sample(index))
  samples.sort((a, b) => a - b)
  return samples[Math.floor(samples.length / 2)]
}

export function report(name, ms, targetMs, rounds) {
  console.log(`${name}: median ${ms.toFixed(2)} ms over ${rounds} (target ≤ ${targetMs} ms)${ms <= targetMs ? '' : ' — over target'}`)
}

const WRITER = fileURLToPath(new URL('../../build/native/core/bench/write_large_dataset', import.meta.url))

// The core's generated business (10,000 orders, 100,000 messages), parsed, from the
// native build's writer.
export function largeDataset(orders = 10_000, messagesPerOrder = 10) {
  if (!existsSync(WRITER)) throw new Error(`${WRITER} is missing: build first (bash scripts/build.sh)`)
  const text = execFileSync(WRITER, [String(orders), String(messagesPerOrder)], { maxBuffer: 1 << 30, encoding: 'utf8' })
  return JSON.parse(text)
}
