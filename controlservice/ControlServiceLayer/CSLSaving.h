#pragma once
// The control service's side of movie saving: pulls an announced movie
// through the video object into the movie folder.
#include <cstdint>
// Pulls an announced movie into the save folder (runs on its own thread).
void saveVedio(uint32_t itemId);
// Starts saveVedio on a thread of its own, holding the control service.
void startMovieTransfer(uint32_t itemId);
// Waits up to boundMs for every movie being saved; true when none is left.
bool finishMovieTransfers(uint32_t boundMs);
