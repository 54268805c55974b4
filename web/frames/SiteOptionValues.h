// The stored values both web sites keep under the same names in their own
// registry sections, read and written in groups so that each site keeps the
// order of its own record. The record is any options type with the fields
// of the group.
#pragma once

#include "app/controls/Pickers.h"
#include "foundation/Registry.h"
#include "web/frames/WebFunctions.h"

namespace Tolvhus {

// A scheme part with the sites' link colours and faces.
inline StylePartType MakeSiteStylePreset(COLORREF background, COLORREF text, COLORREF visited)
{
    StylePartType part;
    part.BackgroundColor = background;
    part.TextColor = text;
    part.LinkColor = RGB(0x06, 0x45, 0xAD);
    part.VisitedLinkColor = visited;
    part.ActiveLinkColor = RGB(0x06, 0x45, 0xAD);
    part.FontFace1 = QStringLiteral("Verdana");
    part.FontFace2 = QStringLiteral("Arial");
    return part;
}

// "ExportPhotos" ... "PhotoQuality".
template <class Options>
void ReadSitePhotoValues(const QString& s, Options& o)
{
    o.ExportPhotos = RegReadBool(s, MakeStringType(u"ExportPhotos"), o.ExportPhotos);
    o.ExportFirstPhoto = RegReadBool(s, MakeStringType(u"ExportFirstPhoto"), o.ExportFirstPhoto);
    o.ExportAllPhotos = RegReadBool(s, MakeStringType(u"ExportAllPhotos"), o.ExportAllPhotos);
    o.MaxPhotoWidth = RegReadInt(s, MakeStringType(u"MaxPhotoWidth"), o.MaxPhotoWidth);
    o.MaxPhotoHeight = RegReadInt(s, MakeStringType(u"MaxPhotoHeight"), o.MaxPhotoHeight);
    o.PhotoQuality = RegReadInt(s, MakeStringType(u"PhotoQuality"), o.PhotoQuality);
}

template <class Options>
void WriteSitePhotoValues(const QString& s, const Options& o)
{
    RegWriteBool(s, MakeStringType(u"ExportPhotos"), o.ExportPhotos);
    RegWriteBool(s, MakeStringType(u"ExportFirstPhoto"), o.ExportFirstPhoto);
    RegWriteBool(s, MakeStringType(u"ExportAllPhotos"), o.ExportAllPhotos);
    RegWriteInt(s, MakeStringType(u"MaxPhotoWidth"), o.MaxPhotoWidth);
    RegWriteInt(s, MakeStringType(u"MaxPhotoHeight"), o.MaxPhotoHeight);
    RegWriteInt(s, MakeStringType(u"PhotoQuality"), o.PhotoQuality);
}

// "ShowPersonalHistory" ... "MaxPedigreeChartGenerations"; "PedigreeChart"
// read with a normalised default and taken as stored.
template <class Options>
void ReadSitePersonValues(const QString& s, Options& o)
{
    o.ShowPersonalHistory = RegReadBool(s, MakeStringType(u"ShowPersonalHistory"), o.ShowPersonalHistory);
    o.ShowExcludedRelatives = RegReadBool(s, MakeStringType(u"ShowExcludedRelatives"), o.ShowExcludedRelatives);
    o.ExportDocuments = RegReadBool(s, MakeStringType(u"ExportDocuments"), o.ExportDocuments);
    o.PedigreeChart = RegReadInt(s, MakeStringType(u"PedigreeChart"), NormalizePedigreeChart(o.PedigreeChart));
    o.MaxPedigreeChartGenerations =
        RegReadInt(s, MakeStringType(u"MaxPedigreeChartGenerations"), o.MaxPedigreeChartGenerations);
}

template <class Options>
void WriteSitePersonValues(const QString& s, const Options& o)
{
    RegWriteBool(s, MakeStringType(u"ShowPersonalHistory"), o.ShowPersonalHistory);
    RegWriteBool(s, MakeStringType(u"ShowExcludedRelatives"), o.ShowExcludedRelatives);
    RegWriteBool(s, MakeStringType(u"ExportDocuments"), o.ExportDocuments);
    RegWriteInt(s, MakeStringType(u"PedigreeChart"), o.PedigreeChart);
    RegWriteInt(s, MakeStringType(u"MaxPedigreeChartGenerations"), o.MaxPedigreeChartGenerations);
}

// "Title", "HomePage" and "EmailAddress".
template <class Options>
void ReadSiteAddressValues(const QString& s, Options& o)
{
    o.Title = RegReadString(s, MakeStringType(u"Title"), o.Title);
    o.HomePage = RegReadString(s, MakeStringType(u"HomePage"), o.HomePage);
    o.EmailAddress = RegReadString(s, MakeStringType(u"EmailAddress"), o.EmailAddress);
}

template <class Options>
void WriteSiteAddressValues(const QString& s, const Options& o)
{
    RegWriteString(s, MakeStringType(u"Title"), o.Title);
    RegWriteString(s, MakeStringType(u"HomePage"), o.HomePage);
    RegWriteString(s, MakeStringType(u"EmailAddress"), o.EmailAddress);
}

// "Language" (normalised on the way in and out, in the store only),
// "StartPage", "OutputFolder" and "CleanOutputFolder".
template <class Options>
void ReadSiteOutputValues(const QString& s, Options& o)
{
    o.Language = NormalizeLanguageId(RegReadInt(s, MakeStringType(u"Language"), NormalizeLanguageId(o.Language)));
    o.StartPage = RegReadString(s, MakeStringType(u"StartPage"), o.StartPage);
    o.OutputFolder = RegReadString(s, MakeStringType(u"OutputFolder"), o.OutputFolder);
    o.CleanOutputFolder = RegReadBool(s, MakeStringType(u"CleanOutputFolder"), o.CleanOutputFolder);
}

template <class Options>
void WriteSiteOutputValues(const QString& s, const Options& o)
{
    RegWriteInt(s, MakeStringType(u"Language"), NormalizeLanguageId(o.Language));
    RegWriteString(s, MakeStringType(u"StartPage"), o.StartPage);
    RegWriteString(s, MakeStringType(u"OutputFolder"), o.OutputFolder);
    RegWriteBool(s, MakeStringType(u"CleanOutputFolder"), o.CleanOutputFolder);
}

} // namespace Tolvhus
