import './shell/style.css'
import { beginStartup } from './start/beginStartup'

const startup = beginStartup()
void import('./start/loadDataset').then(({ loadDataset }) => loadDataset(document.getElementById('root')!, startup))
