/*
 * Creates the source for the host, answering null instead of throwing when memory runs out.
 */
#include "plugin/CVorbisAudioSource.h"

#include <new>

IQXRAudioSource* QXRCreateAudioSource()
{
    return new (std::nothrow) CVorbisAudioSource;
}
