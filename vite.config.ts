import { readFile } from 'node:fs/promises'
import { basename, join } from 'node:path'
import { defineConfig, type Connect, type Plugin } from 'vite'

// The sample datasets live in demos/ beside the page, not in its build: the desktop
// host packs both into its asset table. The development and preview servers answer
// /demos/<file> from that folder, and anything they do not hold with a 404.
function serveDemos(): Plugin {
  const folder = join(__dirname, 'demos')
  const middleware: Connect.NextHandleFunction = async (request, response, next) => {
    const path = decodeURIComponent((request.url ?? '').split('?')[0])
    const match = /(?:^|\/)demos\/([^/\\]+)$/.exec(path)
    if (!match || match[1] !== basename(match[1]) || match[1].startsWith('.')) return next()
    try {
      const body = await readFile(join(folder, match[1]))
      response.setHeader('Content-Type', match[1].endsWith('.json') ? 'application/json' : 'text/plain; charset=utf-8')
      response.end(body)
    } catch {
      response.statusCode = 404
      response.end()
    }
  }
  return {
    name: 'ondaro-serve-demos',
    configureServer: (server) => void server.middlewares.use(middleware),
    configurePreviewServer: (server) => void server.middlewares.use(middleware),
  }
}

export default defineConfig({
  root: 'ui',
  base: './',
  // A path the build does not hold is answered with a failure, as a plain file server would.
  appType: 'mpa',
  publicDir: false,
  plugins: [serveDemos()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
  },
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
  preview: { host: '127.0.0.1', port: 5173, strictPort: true },
})
