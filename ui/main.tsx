import './shell/style.css'
import { loadDataset } from './start/loadDataset'

void loadDataset(document.getElementById('root')!)
