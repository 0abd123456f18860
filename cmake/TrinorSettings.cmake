# Texts that name the program's author and the donation account. A packager sets them;
# the defaults point at no real person, site or account.
set(TRINOR_TITLE "Тринор" CACHE STRING "Program title shown in the About window")
set(TRINOR_AUTHOR_NAME "Автор (задаёт сборщик)" CACHE STRING "Author's short name (set by the packager)")
set(TRINOR_AUTHOR_HOST "trinor.example.org" CACHE STRING "Author's home-page host (set by the packager)")
set(TRINOR_PLACE_YEAR "Город, 2026" CACHE STRING "Place and year of writing (set by the packager)")
set(TRINOR_THANKS "Спасибо всем!" CACHE STRING "Thanks line (set by the packager)")
set(TRINOR_ACCOUNT "0000000000000" CACHE STRING "13-digit donation account number (set by the packager)")
set(TRINOR_PRODUCT_DESCRIPTION "Расчёт резисторов для LM317" CACHE STRING "Product description")
