#pragma once
// Create functions of the classes this subsystem builds; each answers a new
// instance with count 0 (its first interface), or null when memory runs out.
#include "HvClassRows.h"

IHvUnknown* createCHvObjectModule();
IHvUnknown* createCHvCapEnumChildren();
IHvUnknown* createCHvUIRequestMediator();
IHvUnknown* createCHvErrorFacade();
IHvUnknown* createCHvObjectMediator();
IHvUnknown* createCHvMainObjectMediator();
IHvUnknown* createCHvCapChildren();
IHvUnknown* createCHvCapDateTime();
IHvUnknown* createCHvCapEventProc();
IHvUnknown* createCHvCapFileName();
IHvUnknown* createCHvCapIsAlive();
IHvUnknown* createCHvCapItemDataTypes();
IHvUnknown* createCHvCapItemStoredBytes();
IHvUnknown* createCHvCapModuleType();
IHvUnknown* createCHvCapName();
IHvUnknown* createCHvCapProgressProc();
IHvUnknown* createCHvCapThumbnailDataProc();
IHvUnknown* createCHvCapThumbnailFileName();
IHvUnknown* createCHvCapThumbnailPixels();
IHvUnknown* createCHvCapThumbnailStoredBytes();
IHvUnknown* createCHvCapUIRequestProc();
IHvUnknown* createCHvCapVideoPixels();
IHvUnknown* createCHvCapVideoStoredBytes();
IHvUnknown* createCHvObjectItem();
IHvUnknown* createCHvObjectThumbnail();
IHvUnknown* createCHvObjectVideo();
IHvUnknown* createCHvResourceManager();
