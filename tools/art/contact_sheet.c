/* Contact sheet of the Sugarfall art set.
 *
 * Renders every sprite under assets/ (SVG through SDL2_image's nanosvg, PNG as is) with its
 * resource path as caption onto PNG pages, off screen, plus two review pages: a board mock-up at
 * phone size (60 px cells) built with the real tile, border, mask and piece files, and a page of
 * every board piece at 60 x 60 on both tile colours. Sprites that fail to load or render fully
 * transparent are listed and make the tool exit with status 1 (assets/required_paths.txt marks
 * the ones that are transparent on purpose).
 *
 * Usage: contact_sheet [--assets DIR] [--out DIR]
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

/* Draws sprite files off screen into one software-rendered page surface, which is saved as a PNG,
   cleared and reused for the next page. main sets g_assets from the options, then fills
   g_transparent and the sorted file list; the loaders read g_assets, so that order matters. The
   mock-up pages place sprites by resource name through place (cell units) or place_ui (canvas
   pixels), and both end in blit_sprite. The numbered pages go through the file list with
   load_fitted and surface_has_ink. Only those numbered pages and failed page saves add to the
   failure count; a sprite missing from a mock-up just leaves a gap. */
#define FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#define FONT_BOLD_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

/* Page grid in pixels. The derived sizes are CELL_W = 1600 / 10 = 160, CELL_H = 128 + 44 + 8 = 180
   and PAGE_H = 48 + 7 * 180 = 1308, so a page holds 70 sprites. */
enum {
  PAGE_W = 1600,
  COLS = 10,
  CELL_W = PAGE_W / COLS,
  IMG_BOX = 128,
  CAPTION_H = 44,
  CELL_H = IMG_BOX + CAPTION_H + 8,
  ROWS = 7,
  HEADER_H = 48,
  PAGE_H = HEADER_H + ROWS * CELL_H
};

/* Growable array that owns its strings. A zero-filled StrList is a valid empty list, which is how
   both lists in this tool start. */
typedef struct {
  char** items;
  size_t count, cap;
} StrList;

/* Stores a private copy of s, so callers may pass stack buffers that they reuse. Capacity starts
   at 256 and doubles, and realloc on the initial NULL acts as malloc. */
static void list_push(StrList* l, const char* s) {
  if (l->count == l->cap) {
    l->cap = l->cap ? l->cap * 2 : 256;
    l->items = realloc(l->items, l->cap * sizeof(char*));
    if (!l->items) {
      fprintf(stderr, "contact_sheet: out of memory\n");
      exit(2);
    }
  }
  l->items[l->count++] = strdup(s);
}

/* Frees the strings before the array that points to them, then resets the fields so the list is
   empty and usable again. */
static void list_free(StrList* l) {
  for (size_t i = 0; i < l->count; ++i) free(l->items[i]);
  free(l->items);
  l->items = NULL;
  l->count = l->cap = 0;
}

/* qsort hands over pointers to the array elements, so each argument is a pointer to a char* and
   needs one dereference before strcmp. */
static int cmp_str(const void* a, const void* b) {
  return strcmp(*(char* const*)a, *(char* const*)b);
}

/* The length test comes first because s + n - m would point before the string when the suffix is
   longer. The match is case-sensitive, so ".PNG" does not count as ".png". */
static int has_suffix(const char* s, const char* suf) {
  size_t n = strlen(s), m = strlen(suf);
  return n >= m && strcmp(s + n - m, suf) == 0;
}

/* Collects sprite files relative to root; data folders (levels, settings, sounds) are skipped. */
static void walk(const char* root, const char* rel, StrList* out) {
  /* rel is "" at the root and grows by one folder on each recursive call. A folder that cannot be
     opened is skipped without a message. */
  char dir[4096];
  snprintf(dir, sizeof dir, "%s/%s", root, rel);
  DIR* d = opendir(dir);
  if (!d) return;
  struct dirent* e;
  while ((e = readdir(d))) {
    /* Skips hidden entries and also "." and "..", which would otherwise make the recursion loop. */
    if (e->d_name[0] == '.') continue;
    char sub[4096];
    if (rel[0])
      snprintf(sub, sizeof sub, "%s/%s", rel, e->d_name);
    else
      snprintf(sub, sizeof sub, "%s", e->d_name);
    /* The names are tested only at the top level, so a folder called "config" deeper in the tree
       is still searched. */
    if (!rel[0] && (!strcmp(e->d_name, "Levels") || !strcmp(e->d_name, "config") ||
                    !strcmp(e->d_name, "Sounds") || !strcmp(e->d_name, "Music")))
      continue;
    char full[8192];
    snprintf(full, sizeof full, "%s/%s", root, sub);
    struct stat st;
    /* stat follows symbolic links, so a link to a folder is walked like a folder and a broken link
       is passed over. */
    if (stat(full, &st) != 0) continue;
    if (S_ISDIR(st.st_mode))
      walk(root, sub, out);
    else if (has_suffix(sub, ".svg") || has_suffix(sub, ".png"))
      list_push(out, sub);
  }
  closedir(d);
}

/* Root for every path the loaders build. The default is relative to the working directory, and
   --assets replaces it before anything is read. */
static const char* g_assets = "assets";
static StrList g_transparent; /* resource paths that are transparent on purpose */

/* Fills g_transparent from the tab-separated list. Without the file the list stays empty, and
   every fully transparent sprite is then counted as a failure. */
static void load_transparent_list(void) {
  char path[4096];
  snprintf(path, sizeof path, "%s/required_paths.txt", g_assets);
  FILE* fp = fopen(path, "r");
  if (!fp) return;
  char line[2048];
  while (fgets(line, sizeof line, fp)) {
    /* kind \t resource \t file \t flags */
    if (line[0] == '#' || !strstr(line, "transparent")) continue;
    /* strtok cuts the line in place and treats a run of tabs as one separator, so an empty column
       would shift the later ones to the left. The line ending is a separator too, which keeps it
       out of the last field. */
    char* fields[4] = {0};
    int n = 0;
    for (char* tok = strtok(line, "\t\r\n"); tok && n < 4; tok = strtok(NULL, "\t\r\n"))
      fields[n++] = tok;
    /* The earlier strstr only filters lines cheaply and would also accept the word inside a path.
       Here the fourth field must be exactly "transparent". */
    if (n < 4 || strcmp(fields[3], "transparent") != 0) continue;
    /* The extension is cut so that the entry has the same form as the output of resource_of, which
       is what is_transparent_on_purpose compares it with. */
    char* dot = strrchr(fields[2], '.');
    if (dot) *dot = 0;
    list_push(&g_transparent, fields[2]);
  }
  fclose(fp);
}

/* Expects a path relative to the assets root without extension, and compares it exactly, case
   included. */
static int is_transparent_on_purpose(const char* resource) {
  for (size_t i = 0; i < g_transparent.count; ++i)
    if (!strcmp(g_transparent.items[i], resource)) return 1;
  return 0;
}

/* Natural size of a sprite file (the SVG's width and height attributes). */
static SDL_Surface* load_natural(const char* rel) {
  char full[8192];
  snprintf(full, sizeof full, "%s/%s", g_assets, rel);
  return IMG_Load(full);
}

/* Loads a sprite so that it fits in box x box, keeping its aspect. */
static SDL_Surface* load_fitted(const char* rel, int box, int* nat_w, int* nat_h) {
  SDL_Surface* nat = load_natural(rel);
  if (!nat) return NULL;
  int w = nat->w, h = nat->h;
  /* The natural size is reported before the size check, so the caller gets it even when a zero
     dimension makes the load fail. */
  if (nat_w) *nat_w = w;
  if (nat_h) *nat_h = h;
  if (w <= 0 || h <= 0) {
    SDL_FreeSurface(nat);
    return NULL;
  }
  int tw, th;
  /* The longer side becomes box and the other follows the aspect, rounded to the nearest pixel.
     With box 128, a 200 x 100 sprite gives tw = 128 and th = (int)(64 + 0.5) = 64. */
  if (w >= h) {
    tw = box;
    th = (int)((double)box * h / w + 0.5);
  } else {
    th = box;
    tw = (int)((double)box * w / h + 0.5);
  }
  /* A very thin sprite can round to zero: 1000 x 2 in a box of 128 gives 0.256, hence 0. One pixel
     is kept so that a surface can still be made. */
  if (tw < 1) tw = 1;
  if (th < 1) th = 1;
  if (!has_suffix(rel, ".svg")) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
    /* With blending off, the scaled copy carries the source alpha over unchanged instead of mixing
       the pixels with the blank target. surface_has_ink depends on that alpha. */
    SDL_SetSurfaceBlendMode(nat, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(nat, NULL, out, NULL);
    SDL_FreeSurface(nat);
    return out;
  }
  /* The first SVG raster served only to learn the size. The file is rendered again at the target
     size, which stays sharp where scaling the bitmap would blur. */
  SDL_FreeSurface(nat);
  char full[8192];
  snprintf(full, sizeof full, "%s/%s", g_assets, rel);
  SDL_RWops* rw = SDL_RWFromFile(full, "rb");
  if (!rw) return NULL;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, tw, th);
  /* IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the load
     succeeded. */
  SDL_RWclose(rw);
  return s;
}

/* Returns 1 as soon as one pixel has alpha above 8 of 255, so near-invisible traces count as
   transparent. A failed conversion returns 0 and is therefore reported like an empty sprite. */
static int surface_has_ink(SDL_Surface* s) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!c) return 0;
  int ink = 0;
  SDL_LockSurface(c);
  for (int y = 0; y < c->h && !ink; ++y) {
    /* SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in memory on any byte order, so alpha is
       at offset 3. Rows are stepped by pitch because they may be padded. */
    const Uint8* row = (const Uint8*)c->pixels + y * c->pitch;
    for (int x = 0; x < c->w; ++x)
      if (row[x * 4 + 3] > 8) {
        ink = 1;
        break;
      }
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return ink;
}

/* Backdrop that makes transparent areas of a sprite visible. Squares are 8 pixels and the last one
   is cut to fit: a width of 20 gives 8, 8 and 4. */
static void draw_checker(SDL_Renderer* r, int x, int y, int w, int h) {
  for (int yy = 0; yy < h; yy += 8)
    for (int xx = 0; xx < w; xx += 8) {
      int on = ((xx / 8) + (yy / 8)) & 1;
      SDL_SetRenderDrawColor(r, on ? 214 : 236, on ? 214 : 236, on ? 222 : 242, 255);
      SDL_Rect q = {x + xx, y + yy, (xx + 8 > w) ? w - xx : 8, (yy + 8 > h) ? h - yy : 8};
      SDL_RenderFillRect(r, &q);
    }
}

/* Draws text with its top-left corner at (x, y). A wrap above 0 is the line width in pixels, and 0
   keeps the text on one line. */
static void draw_text(SDL_Renderer* r, TTF_Font* font, const char* text, int x, int y, int wrap,
                      SDL_Color col) {
  /* SDL_ttf reports an error for text of zero width, so an empty string ends here. */
  if (!text[0]) return;
  SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text, col, (Uint32)wrap)
                            : TTF_RenderUTF8_Blended(font, text, col);
  if (!s) return;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_Rect dst = {x, y, s->w, s->h};
  SDL_RenderCopy(r, t, NULL, &dst);
  SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
}

/* Turns "Prefabs/Cookies/red.svg" into "Prefabs/Cookies/red". It cuts at the last dot, which is
   the extension for every path that walk collects. */
static void resource_of(const char* rel, char* out, size_t n) {
  snprintf(out, n, "%s", rel);
  char* dot = strrchr(out, '.');
  if (dot) *dot = 0;
}

/* Returns 1 on success and 0 on failure, and callers add the failure to their count. Written paths
   go to stdout and errors to stderr, so the output can be used as a list of pages. */
static int save_page(SDL_Surface* page, const char* out_dir, const char* name) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", out_dir, name);
  if (IMG_SavePNG(page, path) != 0) {
    fprintf(stderr, "contact_sheet: cannot write %s: %s\n", path, IMG_GetError());
    return 0;
  }
  printf("%s\n", path);
  return 1;
}

/* Draws one sprite file at (x, y) scaled to w x h (SVGs are rasterised at that size). */
static int blit_sprite(SDL_Renderer* r, const char* resource, double x, double y, double w,
                       double h, double angle) {
  char rel[4096];
  /* Only the .svg form of a resource is looked up, so a resource stored as PNG returns 0 and draws
     nothing. */
  snprintf(rel, sizeof rel, "%s.svg", resource);
  char full[8192];
  snprintf(full, sizeof full, "%s/%s", g_assets, rel);
  SDL_RWops* rw = SDL_RWFromFile(full, "rb");
  if (!rw) return 0;
  /* The size is rounded once and used for both the raster and the target rectangle, so the texture
     is copied one to one without a second scaling. */
  int iw = (int)(w + 0.5), ih = (int)(h + 0.5);
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, iw, ih);
  SDL_RWclose(rw);
  if (!s) return 0;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_Rect dst = {(int)(x + 0.5), (int)(y + 0.5), iw, ih};
  SDL_RenderCopyEx(r, t, NULL, &dst, angle, NULL, SDL_FLIP_NONE);
  SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
  return 1;
}

/* Natural width of a sprite's SVG in viewBox units, used to size it on the board (100 = one cell).
 */
static double natural_width(const char* resource, double* height) {
  char rel[4096];
  snprintf(rel, sizeof rel, "%s.svg", resource);
  SDL_Surface* s = load_natural(rel);
  /* 0 tells place to skip the sprite; height is left untouched in that case. */
  if (!s) return 0;
  double w = s->w;
  if (height) *height = s->h;
  SDL_FreeSurface(s);
  return w;
}

/* Places a board sprite centred at (cx, cy): 100 viewBox units = one cell of `cell` pixels. */
static void place(SDL_Renderer* r, const char* resource, double cx, double cy, double cell,
                  double scale, double angle) {
  double h = 0, w = natural_width(resource, &h);
  if (w <= 0) return;
  /* With 60-pixel cells and scale 1, an 80 x 50 sprite becomes 48 x 30 and its top-left corner
     lands at (cx - 24, cy - 15). */
  double pw = w / 100.0 * cell * scale, ph = h / 100.0 * cell * scale;
  blit_sprite(r, resource, cx - pw / 2, cy - ph / 2, pw, ph, angle);
}

/* Board mock-up: a level-like shape with holes, every layer placed as the board builds it. */
static const char* MOCK[] = {
    "..xxxxx..", ".xxxxxxx.", "xxxxxxxxx", "xxx.x.xxx",
    "xxxxxxxxx", "xxxxxxxxx", ".xxxxxxx.", "..xxxxx..",
};
/* Must match the MOCK picture, since tiled uses these bounds before it indexes the rows. */
enum { MOCK_ROWS = 8, MOCK_COLS = 9 };

/* Positions off the grid count as holes, so the border code can ask about any neighbour without
   its own bounds checks. */
static int tiled(int i, int j) {
  if (i < 0 || j < 0 || i >= MOCK_ROWS || j >= MOCK_COLS) return 0;
  return MOCK[i][j] == 'x';
}

/* Spelled as in the cookie file names; the random pick and the colour formula in play_mockup both
   index it with a value modulo 6. */
static const char* COLOUR_WORDS[6] = {"blue", "green", "orange", "purple", "red", "yellow"};

/* (ox, oy) is the top-left corner of the grid, and a title goes 34 pixels above it. Later sprites
   cover earlier ones, so the passes must stay in this order: all tiles, then borders, then
   waffles, pieces and cages, then boxes. */
static void mock_board(SDL_Renderer* r, TTF_Font* bold, const char* title, int ox, int oy,
                       double cell) {
  if (title) draw_text(r, bold, title, ox, oy - 34, 0, (SDL_Color){40, 30, 60, 255});
  char path[512];
  for (int i = 0; i < MOCK_ROWS; ++i)
    for (int j = 0; j < MOCK_COLS; ++j) {
      double cx = ox + cell * (j + 0.5), cy = oy + cell * (i + 0.5);
      if (!tiled(i, j)) {
        place(r, "Prefabs/PlayScene/TileLayer/NoneTile", cx, cy, cell, 1, 0);
        continue;
      }
      place(r,
            ((i + j) & 1) ? "Prefabs/PlayScene/TileLayer/DarkTile"
                          : "Prefabs/PlayScene/TileLayer/LightTile",
            cx, cy, cell, 1, 0);
    }
  /* Borders, by the same naming rule the board uses. */
  for (int i = 0; i < MOCK_ROWS; ++i)
    for (int j = 0; j < MOCK_COLS; ++j) {
      if (!tiled(i, j)) continue;
      double cx = ox + cell * (j + 0.5), cy = oy + cell * (i + 0.5);
      /* Distance from the cell centre to the border centre. For 60-pixel cells it is 34.375, a
         little beyond the tile edge at 30. */
      double b = 0.55 / 0.96 * cell;
      /* Each end of a border is chosen separately: a tiled diagonal gives a bevel, else a tiled
         side neighbour continues the edge, else it is a corner. The diagonal goes first because it
         decides even when the side is tiled too. Cell (1,1) has nothing to its left but a tile at
         (0,2), which gives "top_left_corner_right_bevel". Four sides with three by three ends make
         36 names. */
      if (!tiled(i - 1, j)) {
        const char* a = tiled(i - 1, j - 1) ? "left_bevel_"
                        : tiled(i, j - 1)   ? "top_"
                                            : "left_corner_";
        const char* c = tiled(i - 1, j + 1) ? "right_bevel"
                        : tiled(i, j + 1)   ? "top"
                                            : "right_corner";
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Top/top_%s%s", a, c);
        place(r, path, cx, cy - b, cell, 1, 0);
      }
      /* The same choice looking at the row below. Cell (7,2) has no tile on its left and one on
         its right, which gives "bottom_left_corner_bottom". */
      if (!tiled(i + 1, j)) {
        const char* a = tiled(i + 1, j - 1) ? "left_bevel_"
                        : tiled(i, j - 1)   ? "bottom_"
                                            : "left_corner_";
        const char* c = tiled(i + 1, j + 1) ? "right_bevel"
                        : tiled(i, j + 1)   ? "bottom"
                                            : "right_corner";
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Bottom/bottom_%s%s", a, c);
        place(r, path, cx, cy + b, cell, 1, 0);
      }
      /* On the vertical sides the ends are top and bottom, so the diagonals lie in the left
         column. Cell (2,0) has a hole above and a tile below, which gives "left_top_corner_left". */
      if (!tiled(i, j - 1)) {
        const char* a = tiled(i - 1, j - 1) ? "top_bevel_"
                        : tiled(i - 1, j)   ? "left_"
                                            : "top_corner_";
        const char* c = tiled(i + 1, j - 1) ? "bottom_bevel"
                        : tiled(i + 1, j)   ? "left"
                                            : "bottom_corner";
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Left/left_%s%s", a, c);
        place(r, path, cx - b, cy, cell, 1, 0);
      }
      /* Cell (3,2) beside the hole at (3,3) has tiles on both right diagonals, which gives
         "right_top_bevel_bottom_bevel". */
      if (!tiled(i, j + 1)) {
        const char* a = tiled(i - 1, j + 1) ? "top_bevel_"
                        : tiled(i - 1, j)   ? "right_"
                                            : "top_corner_";
        const char* c = tiled(i + 1, j + 1) ? "bottom_bevel"
                        : tiled(i + 1, j)   ? "right"
                                            : "bottom_corner";
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Right/right_%s%s", a, c);
        place(r, path, cx + b, cy, cell, 1, 0);
      }
    }
  /* Waffles, pieces, cages: a fixed pattern so the page is repeatable. */
  static const char* specials[] = {"_column_breaker", "_row_breaker", "_bomb_breaker",
                                   "_x_breaker"};
  /* Fixed start value for a small linear congruential generator, so every run draws the same
     colours. It is unsigned because the multiplication is meant to wrap around. */
  unsigned seed = 12345;
  for (int i = 0; i < MOCK_ROWS; ++i)
    for (int j = 0; j < MOCK_COLS; ++j) {
      if (!tiled(i, j)) continue;
      double cx = ox + cell * (j + 0.5), cy = oy + cell * (i + 0.5);
      /* Advanced once for each tiled cell, before any piece is chosen, so changing a special piece
         below does not recolour the cells after it. The pick uses the bits from 16 up, as the low
         bits of such a generator repeat quickly. */
      seed = seed * 1103515245u + 12345u;
      int pick = (int)((seed >> 16) % 6);
      /* The waffle is drawn before the piece of the same cell so that it lies beneath it. Columns
         2 to 6 show variants 3, 1, 2, 3, 1. */
      if (i == 5 && j >= 2 && j <= 6) {
        snprintf(path, sizeof path, "Prefabs/Items/waffle_%d", 1 + (j % 3));
        place(r, path, cx, cy, cell, 1, 0);
      }
      /* The first matching branch names the piece, and every other tiled cell gets a plain cookie.
         In row 1, columns 2 to 6 give chocolate_1 to chocolate_5; in row 3, (3 + 1) % 4 = 0 picks
         the column breaker and (3 + 7) % 4 = 2 the bomb breaker. */
      if (i == 0 && j == 4)
        snprintf(path, sizeof path, "Prefabs/Items/collectible_%d", 1 + (j % 20));
      else if (i == 1 && j >= 2 && j <= 6)
        snprintf(path, sizeof path, "Prefabs/Items/chocolate_%d", j - 1);
      else if (i == 2 && (j == 0 || j == 8))
        snprintf(path, sizeof path, "Prefabs/Items/marshmallow");
      else if (i == 2 && j == 4)
        snprintf(path, sizeof path, "Prefabs/Cookies/rainbow");
      else if (i == 4 && (j == 1 || j == 7))
        snprintf(path, sizeof path, "Prefabs/Items/rock_candy_%d", 1 + (j % 6));
      else if (i == 6 && j == 4)
        snprintf(path, sizeof path, "Prefabs/Items/gingerbread_%d", 5);
      else if (i == 3 && (j == 1 || j == 7))
        snprintf(path, sizeof path, "Prefabs/Cookies/%s%s", COLOUR_WORDS[pick],
                 specials[(i + j) % 4]);
      else if (i == 7 && j == 3)
        snprintf(path, sizeof path, "Prefabs/Cookies/%s%s", COLOUR_WORDS[pick], specials[2]);
      else if (i == 7 && j == 5)
        snprintf(path, sizeof path, "Prefabs/Cookies/%s%s", COLOUR_WORDS[pick], specials[3]);
      else
        snprintf(path, sizeof path, "Prefabs/Cookies/%s", COLOUR_WORDS[pick]);
      place(r, path, cx, cy, cell, 1, 0);
      /* Drawn after the piece so the cage covers it. No branch above matches these two cells, so
         both hold plain cookies. */
      if (i == 4 && (j == 3 || j == 5)) place(r, "Prefabs/Items/cage_1", cx, cy, cell, 1, 0);
    }
  /* Boxes hang below the bottom row at columns 2, 4 and 6. With 60-pixel cells their centre is
     0.76 / 0.96 * 60 = 47.5 pixels under the centre of the last row. */
  for (int j = 2; j <= 6; j += 2) {
    double cx = ox + cell * (j + 0.5), cy = oy + cell * (MOCK_ROWS - 1 + 0.5) + 0.76 / 0.96 * cell;
    if (tiled(MOCK_ROWS - 1, j)) place(r, "Prefabs/Items/collectible_box", cx, cy, cell, 1, 0);
  }
}

/* UI sprite placed by its top-left corner in canvas pixels, scaled onto the page. */
static void place_ui(SDL_Renderer* r, const char* resource, double x, double y, double w, double h,
                     double ox, double oy, double scale) {
  blit_sprite(r, resource, ox + x * scale, oy + y * scale, w * scale, h * scale, 0);
}

/* Draws one line of text centred on (cx, cy), where draw_text places it by its corner. Positions
   are page pixels, so callers apply the half-size factor themselves. */
static void label(SDL_Renderer* r, TTF_Font* font, const char* text, double cx, double cy,
                  SDL_Color col) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, col);
  if (!s) return;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_Rect dst = {(int)(cx - s->w / 2.0), (int)(cy - s->h / 2.0), s->w, s->h};
  SDL_RenderCopy(r, t, NULL, &dst);
  SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
}

/* The play screen put together from the HUD parts, at half size (a 720 x 1280 canvas as 360 x 640).
 */
static void play_mockup(SDL_Renderer* r, TTF_Font* small, double ox, double oy) {
  const double k = 0.5;
  const SDL_Color white = {255, 255, 255, 255}, dark = {90, 40, 20, 255};
  SDL_Rect frame = {(int)ox - 1, (int)oy - 1, 362, 642};
  SDL_SetRenderDrawColor(r, 120, 60, 160, 255);
  SDL_RenderDrawRect(r, &frame);
  SDL_Rect clip = {(int)ox, (int)oy, 360, 640};
  /* Parts that reach past the phone screen are cut off here. The frame is drawn earlier because it
     lies one pixel outside this rectangle. */
  SDL_RenderSetClipRect(r, &clip);
  place_ui(r, "Sprites/Startup/background", 0, 0, 720, 1280, ox, oy, k);
  /* Board: 9 x 9 cells of 76 canvas px. */
  double cell = 76 * k, bx = ox + (360 - 9 * cell) / 2, by = oy + 400 * k;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      double cx = bx + cell * (j + 0.5), cy = by + cell * (i + 0.5);
      place(r,
            ((i + j) & 1) ? "Prefabs/PlayScene/TileLayer/DarkTile"
                          : "Prefabs/PlayScene/TileLayer/LightTile",
            cx, cy, cell, 1, 0);
    }
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      double cx = bx + cell * (j + 0.5), cy = by + cell * (i + 0.5), b = 0.55 / 0.96 * cell;
      char path[256];
      /* The grid has no holes, so bevels cannot occur and each border end is either a corner or a
         straight run. */
      if (i == 0) {
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Top/top_%s%s",
                 j == 0 ? "left_corner_" : "top_", j == 8 ? "right_corner" : "top");
        place(r, path, cx, cy - b, cell, 1, 0);
      }
      if (i == 8) {
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Bottom/bottom_%s%s",
                 j == 0 ? "left_corner_" : "bottom_", j == 8 ? "right_corner" : "bottom");
        place(r, path, cx, cy + b, cell, 1, 0);
      }
      if (j == 0) {
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Left/left_%s%s",
                 i == 0 ? "top_corner_" : "left_", i == 8 ? "bottom_corner" : "left");
        place(r, path, cx - b, cy, cell, 1, 0);
      }
      if (j == 8) {
        snprintf(path, sizeof path, "Prefabs/PlayScene/TileLayer/Right/right_%s%s",
                 i == 0 ? "top_corner_" : "right_", i == 8 ? "bottom_corner" : "right");
        place(r, path, cx + b, cy, cell, 1, 0);
      }
      /* A fixed formula spreads the colours: i = 1, j = 2 gives (7 + 6 + 2) % 6 = 3, purple. The
         two lines after it overwrite the path for single cells. */
      snprintf(path, sizeof path, "Prefabs/Cookies/%s",
               COLOUR_WORDS[(i * 7 + j * 3 + (i * j) % 5) % 6]);
      if (i == 4 && j == 4) snprintf(path, sizeof path, "Prefabs/Cookies/rainbow");
      if (i == 6 && j == 2) snprintf(path, sizeof path, "Prefabs/Cookies/green_row_breaker");
      place(r, path, cx, cy, cell, 1, 0);
    }
  place_ui(r, "Sprites/UI/top_bar", 0, 0, 720, 220, ox, oy, k);
  place_ui(r, "Sprites/UI/moves_panel", 20, 24, 160, 160, ox, oy, k);
  label(r, small, "23", ox + 100 * k, oy + 100 * k, white);
  place_ui(r, "Sprites/UI/score_panel", 210, 34, 300, 80, ox, oy, k);
  label(r, small, "Level 12   4 250", ox + 360 * k, oy + 72 * k, dark);
  place_ui(r, "Sprites/UI/progress_bar_back", 200, 128, 320, 44, ox, oy, k);
  {
    /* A 55 % fill: the fill sprite cut at that width. */
    SDL_Rect old;
    /* Setting a clip replaces the current one, so the screen clip is saved here and put back once
       the fill is drawn. */
    SDL_RenderGetClipRect(r, &old);
    /* The fill is drawn at full size and only its visible part is limited, so the sprite is not
       squeezed. The width is (int)(308 * 0.55 * 0.5) = 84, and the extra pixel of height allows
       for truncation. */
    SDL_Rect part = {(int)(ox + 206 * k), (int)(oy + 134 * k), (int)(308 * 0.55 * k),
                     (int)(26 * k) + 1};
    SDL_RenderSetClipRect(r, &part);
    place_ui(r, "Sprites/UI/progress_bar_fill", 206, 134, 308, 26, ox, oy, k);
    SDL_RenderSetClipRect(r, &old);
  }
  /* Stars are centred at 33, 66 and 100 percent of the bar, which starts at x = 206 and is 308
     wide; subtracting half the sprite size centres them. At a fill of 55 percent only the first is
     gold. */
  place_ui(r, "Prefabs/PlayScene/UI/StarGold", 206 + 308 * 0.33 - 22, 128, 44, 44, ox, oy, k);
  place_ui(r, "Sprites/UI/progress_star_grey", 206 + 308 * 0.66 - 24, 126, 48, 48, ox, oy, k);
  place_ui(r, "Sprites/UI/progress_star_grey", 206 + 308 - 24, 126, 48, 48, ox, oy, k);
  place_ui(r, "Sprites/UI/cake_frame", 540, 24, 160, 160, ox, oy, k);
  place_ui(r, "Cakes/cake_3_2", 550, 30, 140, 140, ox, oy, k);
  place_ui(r, "Sprites/UI/settings_button", 626, 196, 90, 90, ox, oy, k);
  place_ui(r, "Sprites/UI/target_panel", 140, 232, 440, 130, ox, oy, k);
  const char* targets[3] = {"Prefabs/Cookies/red", "Prefabs/Items/marshmallow",
                            "Prefabs/Items/waffle_1"};
  for (int t = 0; t < 3; ++t) {
    double sx = 190 + t * 120;
    place_ui(r, "Sprites/UI/target_slot", sx, 248, 100, 100, ox, oy, k);
    place_ui(r, targets[t], sx + 14, 258, 72, 72, ox, oy, k);
    /* The middle target is shown as completed, with a tick in place of the remaining count. */
    if (t == 1)
      place_ui(r, "Sprites/UI/target_tick", sx + 56, 300, 56, 56, ox, oy, k);
    else
      label(r, small, t == 0 ? "18" : "6", ox + (sx + 86) * k, oy + 330 * k, dark);
  }
  place_ui(r, "Sprites/UI/booster_bar", 0, 1110, 720, 160, ox, oy, k);
  const char* boosters[5] = {"single", "row", "column", "rainbow", "oven"};
  for (int b = 0; b < 5; ++b) {
    char path[128];
    double x = 28 + b * 136;
    snprintf(path, sizeof path, "Sprites/UI/Boosters/%s", boosters[b]);
    /* One booster is shown selected. Its 140-pixel active sprite is drawn first and shifted by 10
       so that it is centred behind the 120-pixel icon, then the path is rebuilt for the icon
       itself. */
    if (b == 2) {
      snprintf(path, sizeof path, "Sprites/UI/Boosters/%s_active", boosters[b]);
      place_ui(r, path, x - 10, 1130 - 10, 140, 140, ox, oy, k);
      snprintf(path, sizeof path, "Sprites/UI/Boosters/%s", boosters[b]);
    }
    place_ui(r, path, x, 1130, 120, 120, ox, oy, k);
    if (b == 4)
      place_ui(r, "Sprites/UI/Boosters/add_badge", x + 80, 1210, 48, 48, ox, oy, k);
    else {
      place_ui(r, "Sprites/UI/Boosters/count_badge", x + 80, 1210, 48, 48, ox, oy, k);
      label(r, small, b == 0 ? "3" : "1", ox + (x + 104) * k, oy + 1234 * k, white);
    }
  }
  /* The renderer is shared by all pages, so a clip left set would cut off whatever is drawn next. */
  SDL_RenderSetClipRect(r, NULL);
}

/* The win popup over a dimmed play screen, at half size. */
static void win_mockup(SDL_Renderer* r, TTF_Font* small, double ox, double oy) {
  const double k = 0.5;
  const SDL_Color white = {255, 255, 255, 255}, dark = {90, 40, 20, 255};
  /* The alpha of 150 dims the screen only because main turned on blending for the renderer.
     play_mockup must already have been drawn at the same origin. */
  SDL_SetRenderDrawColor(r, 40, 10, 40, 150);
  SDL_Rect dim = {(int)ox, (int)oy, 360, 640};
  SDL_RenderFillRect(r, &dim);
  place_ui(r, "Sprites/Popups/win", 40, 180, 640, 900, ox, oy, k);
  label(r, small, "Level 12", ox + 360 * k, oy + 222 * k, white);
  /* Gold stars over the sockets of the popup (centres (170, 190) and (320, 160) in popup pixels).
   */
  place_ui(r, "Sprites/Popups/win_star", 40 + 170 - 55, 180 + 190 - 55, 110, 110, ox, oy, k);
  place_ui(r, "Sprites/Popups/win_star", 40 + 320 - 70, 180 + 160 - 70, 140, 140, ox, oy, k);
  place_ui(r, "Effects/StarExplode/frame_03", 40 + 320 - 120, 180 + 160 - 120, 240, 240, ox, oy, k);
  place_ui(r, "Cakes/cake_3_4", 230, 430, 260, 260, ox, oy, k);
  label(r, small, "Score: 12 450", ox + 360 * k, oy + 730 * k, dark);
  place_ui(r, "Sprites/UI/Buttons/replay", 150, 870, 120, 120, ox, oy, k);
  place_ui(r, "Sprites/UI/Buttons/next", 450, 870, 120, 120, ox, oy, k);
  place_ui(r, "Sprites/UI/Buttons/close", 600, 200, 90, 90, ox, oy, k);
}

/* Reads the level button centres written with the map art (a small, fixed JSON layout). */
static int read_levels(double xs[], double ys[], int max) {
  /* Returns the number of points stored, at most max. If the file cannot be opened it returns 0,
     and the map is drawn without level buttons. */
  char path[4096];
  snprintf(path, sizeof path, "%s/Sprites/Map/level_positions.json", g_assets);
  FILE* fp = fopen(path, "r");
  if (!fp) return 0;
  char line[512];
  int n = 0;
  double x = 0;
  while (fgets(line, sizeof line, fp) && n < max) {
    double v;
    /* Each key must be on its own line with "x" before "y_from_bottom", because the y line
       completes the point using the last x seen. The leading space in the format skips the
       indentation. */
    if (sscanf(line, " \"x\": %lf", &v) == 1) x = v;
    if (sscanf(line, " \"y_from_bottom\": %lf", &v) == 1) {
      xs[n] = x;
      ys[n] = v;
      ++n;
    }
  }
  fclose(fp);
  return n;
}

/* The bottom of the map with its level buttons, stars and the player marker, at half size. */
static void map_mockup(SDL_Renderer* r, TTF_Font* small, double ox, double oy) {
  const double k = 0.5, view_h = 1280;
  double xs[128], ys[128];
  int n = read_levels(xs, ys, 128);
  SDL_Rect clip = {(int)ox, (int)oy, 360, 640};
  SDL_Rect frame = {(int)ox - 1, (int)oy - 1, 362, 642};
  SDL_SetRenderDrawColor(r, 120, 60, 160, 255);
  SDL_RenderDrawRect(r, &frame);
  SDL_RenderSetClipRect(r, &clip);
  /* Show map y from 0 to 1280 (bottom of background_1); canvas y = view_h - map y. */
  place_ui(r, "Sprites/Map/background_1", 0, view_h - 1600, 720, 1600, ox, oy, k);
  /* Invented progress: levels 1 to 6 are shown opened, 7 is current and the rest are locked. */
  const int current = 7;
  for (int i = 0; i < n; ++i) {
    /* Map y grows upwards and canvas y downwards. A button 200 above the bottom of the map lands
       at canvas y 1080. */
    double cy = view_h - ys[i];
    /* A button with its stars reaches from 64 above cy to 70 below it, so beyond a margin of 80
       neither can be seen. */
    if (cy < -80 || cy > view_h + 80) continue;
    const char* kind = i + 1 < current    ? "Sprites/Map/level_opened"
                       : i + 1 == current ? "Sprites/Map/level_current"
                                          : "Sprites/Map/level_locked";
    place_ui(r, kind, xs[i] - 60, cy - 64, 120, 120, ox, oy, k);
    char num[16];
    snprintf(num, sizeof num, "%d", i + 1);
    label(r, small, num, ox + xs[i] * k, oy + (cy - 8) * k, (SDL_Color){255, 255, 255, 255});
    /* i % 3 varies the rating, so levels 1, 2 and 3 show three, two and one gold stars. Three
       40-pixel stars at steps of 42 span 124 pixels, centred on the button. */
    if (i + 1 < current)
      for (int s = 0; s < 3; ++s)
        place_ui(r, s < 3 - (i % 3) ? "Sprites/Map/star_gold" : "Sprites/Map/star_grey",
                 xs[i] - 62 + s * 42, cy + 30, 40, 40, ox, oy, k);
    if (i + 1 == current)
      place_ui(r, "Sprites/Map/person", xs[i] - 50, cy - 200, 100, 130, ox, oy, k);
  }
  /* The bar, panels and side buttons come after the level buttons so that they cover any that lie
     beneath them. */
  place_ui(r, "Sprites/Map/top_bar", 0, 0, 720, 150, ox, oy, k);
  place_ui(r, "Sprites/Map/panel_gems", 10, 24, 230, 76, ox, oy, k);
  place_ui(r, "Sprites/Map/panel_stars", 245, 24, 230, 76, ox, oy, k);
  place_ui(r, "Sprites/Map/panel_lives", 480, 24, 230, 76, ox, oy, k);
  label(r, small, "1 250", ox + 150 * k, oy + 58 * k, (SDL_Color){90, 40, 20, 255});
  label(r, small, "14/18", ox + 385 * k, oy + 58 * k, (SDL_Color){90, 40, 20, 255});
  label(r, small, "5  full", ox + 620 * k, oy + 58 * k, (SDL_Color){90, 40, 20, 255});
  place_ui(r, "Sprites/Map/button_shop", 10, 1150, 120, 120, ox, oy, k);
  place_ui(r, "Sprites/Map/button_spin_ready", 10, 1020, 120, 120, ox, oy, k);
  place_ui(r, "Sprites/Map/button_daily_rewards", 590, 1020, 120, 120, ox, oy, k);
  place_ui(r, "Sprites/Map/button_free_coins", 590, 1150, 120, 120, ox, oy, k);
  SDL_RenderSetClipRect(r, NULL);
}

static void pieces_page(SDL_Renderer* r, TTF_Font* font, TTF_Font* bold, StrList* files, int ox,
                        int oy) {
  draw_text(r, bold, "Every board piece at 60 x 60 on light and dark tiles", ox, oy - 34, 0,
            (SDL_Color){40, 30, 60, 255});
  int x = ox, y = oy, n = 0;
  for (size_t i = 0; i < files->count; ++i) {
    const char* rel = files->items[i];
    /* strncmp returns nonzero on a difference, so a file is skipped only when it matches neither
       folder prefix. */
    if (strncmp(rel, "Prefabs/Cookies/", 16) && strncmp(rel, "Prefabs/Items/", 14)) continue;
    char res[4096];
    resource_of(rel, res, sizeof res);
    place(
        r,
        (n & 1) ? "Prefabs/PlayScene/TileLayer/DarkTile" : "Prefabs/PlayScene/TileLayer/LightTile",
        x + 30, y + 30, 60, 1, 0);
    place(r, res, x + 30, y + 30, 60, 1, 0);
    (void)font;
    x += 64;
    /* 24 pieces at steps of 64 take 1536 pixels, which fits the 1600-pixel page from x = 40. n
       counts only the pieces shown, so the tile colours alternate whatever other files lie between
       them. */
    if (++n % 24 == 0) {
      x = ox;
      y += 64;
    }
  }
}

/* Exit status is 0 when all is well, 1 for sprite or page failures and for an empty sprite tree,
   and 2 for bad options or a failed start. */
int main(int argc, char** argv) {
  const char* out_dir = "build/contact_sheet";
  for (int i = 1; i < argc; ++i) {
    /* An option given last without a value fails both tests and ends in the usage message. */
    if (!strcmp(argv[i], "--assets") && i + 1 < argc)
      g_assets = argv[++i];
    else if (!strcmp(argv[i], "--out") && i + 1 < argc)
      out_dir = argv[++i];
    else {
      fprintf(stderr, "usage: %s [--assets DIR] [--out DIR]\n", argv[0]);
      return 2;
    }
  }
  /* The dummy driver lets SDL start without a display. The final 0 keeps a value that is already
     set in the environment. */
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) ||
      TTF_Init() != 0) {
    fprintf(stderr, "contact_sheet: SDL start failed: %s\n", SDL_GetError());
    return 2;
  }
  TTF_Font* font = TTF_OpenFont(FONT_PATH, 11);
  TTF_Font* bold = TTF_OpenFont(FONT_BOLD_PATH, 18);
  if (!font || !bold) {
    fprintf(stderr, "contact_sheet: cannot open %s: %s\n", FONT_PATH, TTF_GetError());
    return 2;
  }
  /* Creates only the last folder of the path, so its parent must exist. A folder left from an
     earlier run is accepted. */
  if (mkdir(out_dir, 0755) != 0 && errno != EEXIST) {
    fprintf(stderr, "contact_sheet: cannot create %s: %s\n", out_dir, strerror(errno));
    return 2;
  }
  load_transparent_list();
  StrList files = {0};
  walk(g_assets, "", &files);
  /* readdir returns entries in no set order; sorting keeps each sprite in the same place from run
     to run. */
  qsort(files.items, files.count, sizeof(char*), cmp_str);
  if (files.count == 0) {
    fprintf(stderr, "contact_sheet: no sprites under %s\n", g_assets);
    return 1;
  }

  int failures = 0;
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, PAGE_W, PAGE_H, 32, SDL_PIXELFORMAT_RGBA32);
  /* The renderer draws straight into page, so the surface must outlive it. SDL_RenderPresent comes
     before each save so that queued drawing has reached the pixels. */
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(page);
  /* Needed for translucent fills such as the dimming in win_mockup; by default a fill overwrites
     what is there. */
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  /* Review pages first. */
  SDL_SetRenderDrawColor(r, 250, 244, 236, 255);
  SDL_RenderClear(r);
  mock_board(
      r, bold,
      "Board mock-up at phone size (60 px cells): tiles, 36 borders, waffles, pieces, cages, boxes",
      60, 90, 60);
  SDL_SetRenderDrawColor(r, 120, 60, 160, 255);
  SDL_Rect phone = {760, 90, 360, 640};
  SDL_RenderDrawRect(r, &phone);
  draw_text(r, font, "(mock-up sits inside a 360 x 640 phone-sized frame on the right for scale)",
            760, 740, 0, (SDL_Color){90, 80, 100, 255});
  /* At 38 pixels per cell the board is 342 wide, so it starts at x = 769, centred in the 360-pixel
     frame. */
  mock_board(r, bold, NULL, 760 + (360 - 9 * 38) / 2, 90 + 200, 38);
  SDL_RenderPresent(r);
  if (!save_page(page, out_dir, "board_mockup.png")) failures++;

  SDL_SetRenderDrawColor(r, 250, 244, 236, 255);
  SDL_RenderClear(r);
  mock_board(r, bold, "Board mock-up enlarged (130 px cells) to check the border joins", 40, 90,
             130);
  SDL_RenderPresent(r);
  if (!save_page(page, out_dir, "board_mockup_large.png")) failures++;

  SDL_SetRenderDrawColor(r, 250, 244, 236, 255);
  SDL_RenderClear(r);
  draw_text(
      r, bold,
      "Screens put together from the parts, at half size (720 x 1280 canvas shown as 360 x 640)",
      40, 30, 0, (SDL_Color){40, 30, 60, 255});
  TTF_Font* label_font = TTF_OpenFont(FONT_BOLD_PATH, 13);
  /* If this font cannot be opened, the page is still saved, with only its heading. */
  if (label_font) {
    play_mockup(r, label_font, 40, 80);
    play_mockup(r, label_font, 440, 80);
    /* Same origin as the second play screen, because the popup has to lie on top of it. */
    win_mockup(r, label_font, 440, 80);
    map_mockup(r, label_font, 840, 80);
    TTF_CloseFont(label_font);
  }
  SDL_RenderPresent(r);
  if (!save_page(page, out_dir, "screens_mockup.png")) failures++;

  SDL_SetRenderDrawColor(r, 250, 244, 236, 255);
  SDL_RenderClear(r);
  pieces_page(r, font, bold, &files, 40, 80);
  SDL_RenderPresent(r);
  if (!save_page(page, out_dir, "pieces_60px.png")) failures++;

  /* Rounds up, so 70 sprites need one page and 71 need (71 + 69) / 70 = 2. */
  int per_page = COLS * ROWS, pages = (int)((files.count + per_page - 1) / per_page);
  for (int p = 0; p < pages; ++p) {
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    char title[256];
    snprintf(title, sizeof title, "Sugarfall art set - page %d of %d (%zu sprites)", p + 1, pages,
             files.count);
    draw_text(r, bold, title, 12, 12, 0, (SDL_Color){40, 30, 60, 255});
    for (int k = 0; k < per_page; ++k) {
      size_t idx = (size_t)p * per_page + k;
      /* The last page may be only partly filled. */
      if (idx >= files.count) break;
      const char* rel = files.items[idx];
      int cx = (k % COLS) * CELL_W, cy = HEADER_H + (k / COLS) * CELL_H;
      int bx = cx + (CELL_W - IMG_BOX) / 2, by = cy + 4;
      draw_checker(r, bx, by, IMG_BOX, IMG_BOX);
      /* Both stay 0 when the file cannot be loaded, so its caption reads [0x0]. */
      int nw = 0, nh = 0;
      SDL_Surface* s = load_fitted(rel, IMG_BOX, &nw, &nh);
      char res[4096];
      resource_of(rel, res, sizeof res);
      SDL_Color cap = {30, 30, 40, 255};
      if (!s) {
        fprintf(stderr, "contact_sheet: cannot load %s: %s\n", rel, IMG_GetError());
        cap = (SDL_Color){220, 0, 0, 255};
        failures++;
      } else {
        /* An unexpectedly transparent sprite is still drawn and captioned, but in red and counted
           as a failure. */
        if (!surface_has_ink(s) && !is_transparent_on_purpose(res)) {
          fprintf(stderr, "contact_sheet: %s renders fully transparent\n", rel);
          cap = (SDL_Color){220, 0, 0, 255};
          failures++;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        /* Centres the fitted sprite in its box: one of 128 x 64 is moved down by 32. */
        SDL_Rect dst = {bx + (IMG_BOX - s->w) / 2, by + (IMG_BOX - s->h) / 2, s->w, s->h};
        SDL_RenderCopy(r, t, NULL, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
      }
      char caption[4200];
      snprintf(caption, sizeof caption, "%s  [%dx%d]", res, nw, nh);
      /* Wrapping at 152 pixels leaves a margin of 4 on each side of the cell, so long resource
         paths run onto further lines. */
      draw_text(r, font, caption, cx + 4, by + IMG_BOX + 2, CELL_W - 8, cap);
    }
    SDL_RenderPresent(r);
    char name[64];
    snprintf(name, sizeof name, "page_%02d.png", p + 1);
    if (!save_page(page, out_dir, name)) failures++;
  }
  /* The renderer goes before the surface it draws into, and the fonts are closed before TTF_Quit
     shuts the library down. */
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(page);
  TTF_CloseFont(font);
  TTF_CloseFont(bold);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  list_free(&files);
  list_free(&g_transparent);
  /* All pages are written before failures affect the exit status, so one run reports every problem
     it counted. */
  if (failures) {
    fprintf(stderr, "contact_sheet: %d problem(s)\n", failures);
    return 1;
  }
  return 0;
}
