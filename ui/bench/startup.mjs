// How long the WebAssembly core takes to build the initial state of a sample in
// Chromium, over repeated page loads. Run after a build: node ui/bench/startup.mjs [demo] [loads]
import { startPage } from '../e2e/harness.mjs'

const demo = process.argv[2] ?? 'kulfi'
const loads = Number(process.argv[3] ?? 20)
const harness = await startPage()
const { page, context } = await harness.open(`?demo=${demo}`)
const samples = []
for (let i = 0; i < loads; i++) {
  await page.reload()
  await page.waitForFunction(() => performance.getEntriesByName('ondaro:build-state').length > 0)
  samples.push(await page.evaluate(() => performance.getEntriesByName('ondaro:build-state')[0].duration))
}
samples.sort((a, b) => a - b)
const median = samples[Math.floor(samples.length / 2)]
console.log(`${demo}: initial state in the page, median of ${loads} loads: ${median.toFixed(2)} ms (min ${samples[0].toFixed(2)}, max ${samples.at(-1).toFixed(2)})`)
await context.close()
await harness.close()
