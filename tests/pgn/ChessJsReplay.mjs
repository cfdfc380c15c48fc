// node ChessJsReplay.mjs FILE: reads every game of a PGN file with chess.js and prints, per
// game, the moves in coordinate form, " | " and the board, side and castling fields of the
// final position's FEN: the same lines as tools/pgnreplay. A game chess.js refuses ends the
// run with status 1 and its message.
import { readFileSync } from 'node:fs';
import { Chess } from 'chess.js';

const text = readFileSync(process.argv[2], 'utf8');
// Games are separated by the blank line before the next game's first tag.
const games = text.split(/\n\s*\n(?=\[)/).filter((g) => g.trim() !== '');
for (const [i, pgn] of games.entries()) {
  const chess = new Chess();
  try {
    chess.loadPgn(pgn, { strict: true });
  } catch (e) {
    console.log(`game ${i + 1}: chess.js refuses it: ${e.message}`);
    process.exit(1);
  }
  const moves = chess.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion ?? ''));
  console.log(`${moves.join(' ')} | ${chess.fen().split(' ').slice(0, 3).join(' ')}`);
}
