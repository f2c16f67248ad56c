/*
 * Declares the base class whose virtual methods the host calls to run an image filter. A concrete
 * filter must supply the pure methods, Render among them; the rest have default bodies in the
 * filter library. The setters take the bitmaps and job information that a render works with. The
 * vtable follows these declarations, so adding, removing or moving a virtual method breaks calls
 * between separately built modules.
 */
#pragma once

#include <windows.h>

#include "HostApi.h"

class Bitmap;
class Interface;

// What the host tells a filter about the job it runs in.
class ImageFilterInfo;

class FLT_API ImageFilter {
public:
    ImageFilter();
    virtual ~ImageFilter();

    virtual const char* Description() = 0;
    virtual const char* AuthorName() = 0;
    virtual const char* LegalNotice() = 0;
    virtual DWORD Version() = 0;
    virtual DWORD Capability() = 0;
    virtual int ShowAbout(HWND parent) = 0;
    virtual BOOL ShowControl(HWND parent);
    virtual void SetSource(Bitmap* map);
    virtual void SetForeground(Bitmap* map);
    virtual void SetMask(Bitmap* map);
    virtual void SetFilterInfo(ImageFilterInfo* info);
    virtual BOOL Render(HWND progress) = 0;
    // The interface of the running host; null when none is running.
    virtual Interface* Max();
    virtual int Lerp(int a, int b, float amount);
    virtual int Lerp(int a, int b, int amount);
    virtual DWORD EvaluateConfigure();
    virtual BOOL LoadConfigure(void* block);
    virtual BOOL SaveConfigure(void* block);
    virtual BOOL CreatePreview(HWND parent, Bitmap** source, int frame, int width, int height,
                               float aspect, Bitmap** preview, DWORD flags);
    virtual DWORD ChannelsRequired();

protected:
    // All four pointers start null, so a derived class must test one before using it.
    Bitmap* sourceMap = nullptr;
    Bitmap* foregroundMap = nullptr;
    Bitmap* maskMap = nullptr;
    ImageFilterInfo* filterInfo = nullptr;
};
