// Script of the web site: the header bar with its menu, the photo popup and
// the pedigree boxes.

function onLoad() {
  var header = document.getElementById("header");
  if (header) {
    header.innerHTML =
      "<div id='menu' class='menu'>" +
      "  <a href='' class='closebutton' onclick='closeMenu()'>&times;</a>" +
      "  <a href='$HomePage$'>$Home$</a>" +
      "  <a href='$StartPage$'>Start</a>" +
      "  <a href='persons.html'>$Persons$</a>" +
      "  <a href='places.html'>$Places$</a>" +
      "  <a href='occupations.html'>$Occupations$</a>" +
      "  <a href='causes_of_death.html'>$CausesOfDeath$</a>" +
      "  <a href='photos1.html'>$Photos$</a>" +
      "</div>" +
      "<div class='header'>" +
      "  <div class='header_menu' onclick='openMenu()'>&#9776;</div>" +
      "  <div class='header_title'>$Title$</div>" +
      "</div>" +
      "<div id='popup_window' class='popup_window'>" +
      "  <div class='close_button' onclick='ClosePhoto()'></div>" +
      "  <img id='popup_photo' class='photo' onclick='ClosePhoto()' src='' alt=''>" +
      "</div>";
  }
  var root = document.getElementById("root");
  var area = document.getElementById("scroll_area");
  if (root && area) {
    var top = root.getBoundingClientRect().top - area.getBoundingClientRect().top;
    area.scrollTop += top - root.offsetHeight / 3;
  }
}

function openMenu() {
  var menu = document.getElementById("menu");
  menu.style.width = "11em";
  menu.style.visibility = "visible";
}

function closeMenu() {
  var menu = document.getElementById("menu");
  menu.style.width = "0";
  menu.style.visibility = "hidden";
}

function onClickBox(address) {
  window.location = address;
}

function onClickPhoto(photo) {
  var popup = document.getElementById("popup_window");
  var image = document.getElementById("popup_photo");
  image.src = photo.src;
  image.alt = photo.alt;
  popup.style.display = "block";
}

function ClosePhoto() {
  document.getElementById("popup_window").style.display = "none";
}
