import { Component, h, type FunctionComponent } from 'preact'

// The component, drawn again only when `same` finds that its props say something new.
export function drawnOnChange<P extends object>(Draw: FunctionComponent<P>, same: (before: P, after: P) => boolean) {
  return class DrawnOnChange extends Component<P> {
    shouldComponentUpdate(next: P) {
      return !same(this.props, next)
    }

    render(props: P) {
      return h(Draw, props)
    }
  }
}
