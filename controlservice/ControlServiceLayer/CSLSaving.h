#pragma once
// The control service's side of image and movie saving: the data and
// progress procedures handed to an image object, and the movie transfer.
#include <cstdint>

// Data procedure of an image object; the reference is its data accumulator.
int32_t CSImageDataProc(void* reference, void* dataInfo, void* data, uint32_t dataKind, uint32_t value1,
                        uint32_t value2);
// Progress of an image transfer, passed to the client's progress procedure.
int32_t CSDataProgressProc(uint32_t command, uint32_t parameter, void* reference, uint32_t done, uint32_t total);
// Pulls an announced movie into the save folder (runs on its own thread).
void saveVedio(uint32_t itemId);
// Starts saveVedio on a thread of its own, holding the control service.
void startMovieTransfer(uint32_t itemId);
