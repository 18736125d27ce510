// What the papers' window tests need around the real window: a documents folder and a
// default viewer of the test's own, and the PDF and CSV files read back as a person's
// tools read them (poppler's pdftotext, pdfinfo, pdffonts and pdftoppm; a CSV reader).
import { execFileSync } from 'node:child_process'
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { parse } from 'csv-parse/sync'

const VIEWER = 'ondaro-test-viewer.desktop'

// The environment for hosts whose documents folder is `Papers/Documents` in the scratch
// home, not made yet, and whose desktop opens PDF files and folders with a viewer that only
// writes down what it was asked to show, one path a line, in `opened`.
export function papersDesktop(scratch) {
  const documents = join(scratch.env.HOME, 'Papers', 'Documents')
  const opened = join(scratch.root, 'opened.txt')
  const viewer = join(scratch.root, 'viewer.sh')
  writeFileSync(viewer, `#!/bin/sh\nfor shown in "$@"; do printf '%s\\n' "$shown" >> '${opened}'; done\n`)
  chmodSync(viewer, 0o755)
  const applications = join(scratch.env.XDG_DATA_HOME, 'applications')
  mkdirSync(applications, { recursive: true })
  writeFileSync(
    join(applications, VIEWER),
    `[Desktop Entry]\nType=Application\nName=Test viewer\nExec=${viewer} %f\nMimeType=application/pdf;inode/directory;\nNoDisplay=true\n`,
  )
  writeFileSync(
    join(scratch.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    `[Default Applications]\napplication/pdf=${VIEWER}\ninode/directory=${VIEWER}\n`,
  )
  return {
    documents,
    env: { XDG_DOCUMENTS_DIR: documents },
    // What the viewer was asked to show so far.
    opened: () => (existsSync(opened) ? readFileSync(opened, 'utf8').split('\n').filter(Boolean) : []),
  }
}

const run = (tool, args) => execFileSync(tool, args, { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 })

// A PDF as poppler reads it: its page count and size in points, its fonts, its text laid
// out as on the page and in the order it was written, and the right edge of its rightmost
// word on each page.
export function readPdf(file) {
  const info = run('pdfinfo', [file])
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info)?.[1])
  const [width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info).slice(1).map(Number)
  const fonts = run('pdffonts', [file])
    .split('\n')
    .slice(2)
    .filter(Boolean)
    .map((line) => {
      const columns = line.trim().split(/\s+/)
      // name type… encoding emb sub uni object id: the three yes/no columns stand before the last two.
      return { name: columns[0], embedded: columns.at(-5) === 'yes' }
    })
  const text = run('pdftotext', ['-layout', file, '-'])
  const written = run('pdftotext', ['-raw', file, '-'])
  const boxes = run('pdftotext', ['-bbox', file, '-'])
  const rightmost = Math.max(...[...boxes.matchAll(/xMax="([\d.]+)"/g)].map((match) => Number(match[1])))
  return { pages, width, height, fonts, text, written, rightmost }
}

// Each page as a PNG named from `prefix` and the page's number, to look at.
export function pdfPictures(file, prefix) {
  run('pdftoppm', ['-png', '-r', '70', file, prefix])
}

// A CSV file as a spreadsheet reads it: the byte-order mark first, then the header row and
// the records, each an object by the header's names.
export function readCsv(file) {
  const bytes = readFileSync(file)
  const marked = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf
  return { marked, rows: parse(bytes, { bom: true, columns: true, relax_column_count: false }) }
}

// "₹7,200", "−₹4,000" or "- ₹4,000" as paise.
export function paiseOf(rupees) {
  const negative = /[−-]/.test(rupees)
  const digits = rupees.replace(/[^\d.]/g, '')
  return (negative ? -1 : 1) * Math.round(Number(digits) * 100)
}
