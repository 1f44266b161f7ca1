// Fits FSRS-6 weights with the reference optimiser, fsrs-rs through its npm binding
// (@open-spaced-repetition/binding, called as a black box), on the answers given as JSON,
// so that tests/tst_fsrsfit can hold our own fit against it.
//
// Input (the file named first, or standard input): {"words": [[[days, right], ...], ...]},
// each word's answers in order, days since the date of the word's answer before (0 for the
// first and for an answer on the same date), right 1 or 0. Output on standard output: the
// 21 weights as a JSON array.
//
// How the binding is driven: a right answer rates Good (3), a wrong one Again (1); every
// answer given on a later date than the answer before it makes one item, the word's
// answers up to it (a word counts from its second answer; same-day answers stay in the
// items as steps of short-term memory, enableShortTerm on). Where the binding finds too
// little to fit (it answers NotEnoughData), the default weights are written, as fsrs-rs
// itself keeps them for a handful of items.
import { readFileSync } from 'node:fs'
import { computeParameters, FSRSBindingItem, FSRSBindingReview } from '@open-spaced-repetition/binding'

const Defaults = [0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542]

const input = JSON.parse(readFileSync(process.argv[2] ?? 0, 'utf8'))
const items = []
for (const word of input.words) {
    for (let k = 1; k < word.length; ++k) {
        if (word[k][0] <= 0)
            continue
        const reviews = word.slice(0, k + 1).map(([days, right], i) =>
            new FSRSBindingReview(right ? 3 : 1, i === 0 ? 0 : days))
        items.push(new FSRSBindingItem(reviews))
    }
}
let weights = Defaults
if (items.length > 0) {
    try {
        weights = await computeParameters(items, { enableShortTerm: true })
    } catch (error) {
        if (!String(error).includes('NotEnoughData'))
            throw error
    }
}
process.stdout.write(JSON.stringify(Array.from(weights)) + '\n')
