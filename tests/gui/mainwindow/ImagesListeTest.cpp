#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <cstring>
#include <memory>

#include "GuiTest.h"
#include "mainwindow/ImagesListe.h"

namespace {

bool MemesPixels(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha()) return false;
  const size_t n = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
  return std::memcmp(a.GetData(), b.GetData(), 3 * n) == 0 &&
         (!a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), n) == 0);
}

// The start-up draws the list's images on a worker while it makes the window: the list shows
// the very images the GUI thread draws, text included, and the next list draws its own.
TEST(ImagesListe, ImagesDrawnOnTheWorkerAreThoseDrawnOnTheGuiThread) {
  PreparerImagesListe();
  const std::unique_ptr<wxImageList> preparees(CreerImagesListe());
  const std::unique_ptr<wxImageList> ici(CreerImagesListe());
  ASSERT_EQ(preparees->GetImageCount(), NB_IMAGES_LISTE);
  ASSERT_EQ(ici->GetImageCount(), NB_IMAGES_LISTE);
  int dessinees = 0;
  for (int i = 0; i < NB_IMAGES_LISTE; ++i) {
    const wxImage attendue = ImageListe(i);
    EXPECT_TRUE(MemesPixels(preparees->GetBitmap(i).ConvertToImage(), ici->GetBitmap(i).ConvertToImage()))
        << "image " << i;
    EXPECT_TRUE(MemesPixels(wxBitmap(attendue).ConvertToImage(), ici->GetBitmap(i).ConvertToImage())) << "image " << i;
    for (int p = 0; p < TAILLE_IMAGE_LISTE * TAILLE_IMAGE_LISTE; ++p)
      if (attendue.GetAlpha()[p] != 0) {
        ++dessinees;
        break;
      }
  }
  EXPECT_GE(dessinees, 30);  // the images are drawn, not empty alike

  // A run that ends before its list waits for the worker and leaves the next list its own.
  PreparerImagesListe();
  OublierImagesListe();
  const std::unique_ptr<wxImageList> apres(CreerImagesListe());
  EXPECT_TRUE(MemesPixels(apres->GetBitmap(16).ConvertToImage(), ici->GetBitmap(16).ConvertToImage()));
}

}  // namespace
