#pragma once
// The contest list's 50 small images (16 x 16), drawn by the program at run time:
// 0 none; 1 ending soon; 2 last day; 3 ended; 4 done; 5 ignored; 6 ended and done or
// ignored; 7 to 10 daily variants; 14 partly played; 15 periodic template; 16 new;
// 17 priority; 18 special; 19 special and priority; 20 archived; 21 approximate end;
// 22 automated; 23 question mark; 24 to 30 entry channels; 31 to 36 zero to five stars;
// 45 infinity; 46 to 49 IP dots grey, green, orange, red. Others are empty.
class wxImageList;
class wxImage;

constexpr int NB_IMAGES_LISTE = 50;
constexpr int TAILLE_IMAGE_LISTE = 16;

// A new image list holding the 50 images; the caller owns it. Takes the images
// PreparerImagesListe drew, the first time after it.
wxImageList* CreerImagesListe();

// Draws the 50 images on a worker of their own, for the next CreerImagesListe: the start-up
// makes its window meanwhile. Once the locale is set: the text drawn reads it.
void PreparerImagesListe();

// Waits for the worker PreparerImagesListe started, if any, and drops its images: the run
// ends before its list was made, and the toolkit must not end under the worker.
void OublierImagesListe();

// One image alone (transparent background), for tests and other windows.
wxImage ImageListe(int index);
