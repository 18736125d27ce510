import { useLayoutEffect } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { PaperRoot } from '../papers/PaperRoot'
import { PaperToast } from '../papers/PaperToast'
import { replacePath, usePath } from './router'
import { screenFor } from './screenFor'
import { SideNav } from './SideNav'
import { TabBar } from './TabBar'
import { ToastDisplay } from './ToastDisplay'
import { useIsWide } from './useIsWide'

// The frame of every screen: side navigation or tab bar by width, the route's screen,
// and the toasts on top; the bill being printed, if one is, outside it all. A path the
// persona may not use is replaced by the start, so it stays out of the back history.
export function Shell() {
  const path = usePath()
  const wide = useIsWide()
  const route = useView('route', { path })
  const redirect = 'redirect' in route ? route.redirect : null
  useLayoutEffect(() => {
    if (redirect !== null) replacePath(redirect)
  }, [redirect, path])
  const screen = 'screen' in route ? screenFor(route, wide) : null
  return (
    <div class="shell">
      {wide ? <SideNav path={path} /> : null}
      <main class="content" data-screen={screen?.name}>
        {screen?.element}
      </main>
      {wide ? null : <TabBar path={path} />}
      <ToastDisplay />
      <PaperToast />
      <PaperRoot />
    </div>
  )
}
