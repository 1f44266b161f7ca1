// Writes tests/data/fsrs-reference.tsv: fixed sequences of right and wrong answers run
// through ts-fsrs (the reference implementation of FSRS-6, used here as a black box), so
// that the scheduler of src/rules/Fsrs can be checked against it without a network.
//
// Regenerate (Node 20 or later, the npm registry reachable):
//   cd tools/fsrs-reference && npm ci && npm run table
// The version of ts-fsrs is pinned in package.json and package-lock.json; node_modules
// stays out of git.
//
// How ts-fsrs is driven, and why:
// - default FSRS-6 weights, request_retention 0.9, enable_fuzz false, maximum_interval
//   36500, enable_short_term true (answers on the same day use the same-day formula);
// - learning_steps and relearning_steps empty: every answer goes through the memory model
//   and is scheduled in whole days, as our scheduler does (no 1- or 10-minute steps);
// - Again (1) for a wrong answer, Good (3) for a right one;
// - all moments in UTC: ts-fsrs counts the days between two answers as UTC calendar
//   days, which are the learner's local days when the offset is 0;
// - the interval is next_interval() of the new stability, the published interval from
//   the desired retention. ts-fsrs's next() also keeps Good's interval one day above
//   Hard's so that four buttons never show the same interval; with two answers there
//   is no Hard, so that rule is left out;
// - recall is read at whole days after the answer, the same clock time (ts-fsrs's
//   get_retrievability() counts elapsed whole 24-hour periods there, while its reviews
//   count calendar days; at whole days both agree).
import { createEmptyCard, fsrs, FSRSVersion, generatorParameters, Rating } from 'ts-fsrs'
import { readFileSync } from 'node:fs'

const Day = 86400000
const Minute = 60000
const RecallProbes = [1, 7, 30, 365] // days after the answer

const scheduler = fsrs(
    generatorParameters({
        request_retention: 0.9,
        maximum_interval: 36500,
        enable_fuzz: false,
        enable_short_term: true,
        learning_steps: [],
        relearning_steps: [],
    })
)

// A step: minutes after the previous answer (days * 1440 + minutes), and the answer.
const d = (days, right, minutes = 0) => ({ after: days * 1440 + minutes, right })
const G = true
const A = false

const sequences = {
    'good at growing gaps': [d(0, G), d(2, G), d(5, G), d(12, G), d(30, G), d(75, G), d(180, G), d(400, G)],
    'wrong first then right': [d(0, A), d(0, G, 10), d(1, G), d(3, G), d(8, G), d(20, G)],
    'many on one day': [d(0, G), d(0, G, 5), d(0, A, 10), d(0, A, 60), d(0, G, 180), d(0, G, 360), d(1, G), d(1, G, 30)],
    'long gaps': [d(0, G), d(2, G), d(365, G), d(1000, A), d(1, G), d(500, G)],
    'lapses': [d(0, G), d(1, A), d(1, G), d(2, A), d(1, G), d(3, G), d(2, A), d(1, A), d(1, G), d(5, A), d(1, G), d(2, G)],
    'always wrong': [d(0, A), d(1, A), d(1, A), d(2, A), d(0, A, 30), d(3, A), d(1, A), d(7, A), d(1, A), d(1, A), d(1, A), d(1, A)],
    'across midnight': [d(0, G, 15 * 60 + 50), d(0, G, 20), d(0, A, 23 * 60 + 29), d(0, G, 21), d(0, G, 24 * 60)],
    'early reviews': [d(0, G), d(1, G), d(1, G), d(1, G), d(1, G), d(1, G)],
    'late review': [d(0, G), d(60, G), d(1, G), d(200, A), d(0, G, 5)],
    'towards the longest interval': [d(0, G), d(30, G), d(200, G), d(1000, G), d(3000, G), d(8000, G), d(20000, G)],
    'lapse after a long streak': [d(0, G), d(3, G), d(10, G), d(30, G), d(90, A), d(0, A, 15), d(0, G, 30), d(1, G), d(4, G)],
}

// A few more, drawn once from a fixed seed: gaps from minutes to a year, one wrong in three.
let seed = 20260305
const next = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 4294967296)
const gaps = [0, 0, 1, 1, 2, 3, 5, 8, 13, 30, 90, 365]
for (let s = 1; s <= 12; ++s) {
    const steps = [d(0, next() >= 1 / 3)]
    const length = 4 + Math.floor(next() * 12)
    for (let i = 1; i < length; ++i) {
        const days = gaps[Math.floor(next() * gaps.length)]
        steps.push(d(days, next() >= 1 / 3, days === 0 ? 1 + Math.floor(next() * 600) : 0))
    }
    sequences[`drawn ${s}`] = steps
}

if (new Date(0).getTimezoneOffset() !== 0) {
    console.error('run with TZ=UTC (npm run table does)')
    process.exit(1)
}

const version = JSON.parse(readFileSync(new URL('./node_modules/ts-fsrs/package.json', import.meta.url))).version
const start = Date.parse('2026-01-05T08:00:00Z')
const fixed = (x) => x.toFixed(8)
const lines = [
    `# ts-fsrs ${version} (FSRS ${FSRSVersion}), default weights, retention 0.9, no fuzz, no learning steps; written by tools/fsrs-reference/make-table.mjs`,
    ['sequence', 'step', 'answered', 'right', 'elapsed_days', 'stability', 'difficulty', 'interval_days',
        ...RecallProbes.map((k) => `recall_${k}d`)].join('\t'),
]
for (const [name, steps] of Object.entries(sequences)) {
    let moment = start
    let card = createEmptyCard(new Date(start))
    steps.forEach((step, index) => {
        moment += step.after * Minute
        const now = new Date(moment)
        card = scheduler.next(card, now, step.right ? Rating.Good : Rating.Again).card
        const recalls = RecallProbes.map((k) => fixed(scheduler.get_retrievability(card, new Date(moment + k * Day), false)))
        lines.push([name, index, now.toISOString().replace('.000Z', 'Z'), step.right ? 1 : 0, card.elapsed_days,
            fixed(card.stability), fixed(card.difficulty), scheduler.next_interval(card.stability, card.elapsed_days),
            ...recalls].join('\t'))
    })
}
process.stdout.write(lines.join('\n') + '\n')
